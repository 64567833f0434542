#pragma once

#include "platform/core/World.h"

namespace sv {

// The kinds of mission a carrier can hold. Everything else a kind brings (its challenge, its
// sign, its name in the state dump) and how many kinds there are is in the table of
// town/MissionKinds.h.
enum class MissionKind { None, Book, LightningMath };

// On every townsperson and every pickup: which kind of mission it carries, if any. One value,
// so a carrier can never say two kinds at once.
class NPCData : public Component {
 public:
  MissionKind kind() const { return m_kind; }
  void setKind(MissionKind kind) { m_kind = kind; }
  bool hasMission() const { return m_kind != MissionKind::None; }

 private:
  MissionKind m_kind = MissionKind::None;
};

}  // namespace sv
