#include "challenges/Challenge.h"

#include "challenges/ChallengeExit.h"
#include "platform/ui/Interface.h"

namespace sv {

const Challenge* OpenChallenge(World& world) {
  const Challenge* found = nullptr;
  for (Rect* rect : world.service<Interface>().drawOrder())
    if (const Challenge* challenge = rect->object().get<Challenge>()) found = challenge;
  return found;
}

std::string MarkShown(Toggle* toggle, const Picture& wrongPicture) {
  if (toggle == nullptr || !toggle->isOn) return "";
  const Image* mark = QuestionMark(*toggle);
  return mark && mark->picture == wrongPicture ? "wrong" : "right";
}

}  // namespace sv
