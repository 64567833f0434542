#include "town/MissionKinds.h"

#include <array>

#include "challenges/BookScript.h"
#include "challenges/LightningMath.h"
#include "platform/text/Translations.h"
#include "scenes/BookTemplate.h"
#include "scenes/LightningMathTemplate.h"

namespace sv {
namespace {

const std::array kKinds{
    // TRANSLATORS: the book lying on the town's lawn, as the town's help names it in "Walk to a
    // friend with a star, or to {1} on the lawn."; with its article, as the sentence needs it.
    MissionKindInfo{BookScript::kKind, "book", "BookSign", "book", TRC_NOOP("a pickup on the lawn", "a book"),
                    &BookTemplate},
    // TRANSLATORS: the lightning bolt lying on the town's lawn, as the town's help names it in
    // "Walk to a friend with a star, or to {1} on the lawn."; with its article.
    MissionKindInfo{LightningMath::kKind, "lightning", "BoltSign", "bolt", TRC_NOOP("a pickup on the lawn", "a bolt"),
                    &LightningMathTemplate},

};

}  // namespace

std::span<const MissionKindInfo> MissionKinds() { return kKinds; }

std::size_t MissionKindIndex(MissionKind kind) {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (kKinds[i].kind == kind) return i;
  return kKinds.size();
}

const MissionKindInfo* FindMissionKind(MissionKind kind) {
  const std::size_t index = MissionKindIndex(kind);
  return index < kKinds.size() ? &kKinds[index] : nullptr;
}

}  // namespace sv
