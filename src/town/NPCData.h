#pragma once

#include "platform/core/World.h"

namespace sv {

// On every townsperson and every pickup: which kind of mission it carries, if any.
class NPCData : public Component {
 public:
  bool m_isHas_Book = false;
  bool m_isHas_LightningMath = false;
};

}  // namespace sv
