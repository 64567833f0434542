#pragma once

#include <cstddef>

#include "platform/core/World.h"

namespace sv {

// The kinds of mission a carrier can hold. Everything else a kind brings (its challenge, its
// sign, its name in the state dump) is in the table of town/MissionKinds.h.
enum class MissionKind { None, Book, LightningMath };
// Every kind but None: the rows of the table.
inline constexpr std::size_t kMissionKindCount = 2;

// On every townsperson and every pickup: which kind of mission it carries, if any. The scene
// data speaks in the two flags; code reads and writes them through kind() and setKind(), so
// the pair can never say two kinds at once.
class NPCData : public Component {
 public:
  bool m_isHas_Book = false;
  bool m_isHas_LightningMath = false;

  // A book wins when a hand-set pair says both.
  MissionKind kind() const {
    if (m_isHas_Book) return MissionKind::Book;
    if (m_isHas_LightningMath) return MissionKind::LightningMath;
    return MissionKind::None;
  }
  void setKind(MissionKind kind) {
    m_isHas_Book = kind == MissionKind::Book;
    m_isHas_LightningMath = kind == MissionKind::LightningMath;
  }
  bool hasMission() const { return kind() != MissionKind::None; }
};

}  // namespace sv
