#pragma once

#include "platform/core/Template.h"

namespace sv {

// The lightning-math challenge (LightningMath) as a modal screen named "LightningMath": the
// question, four answer buttons, the time bar, three question marks, the reward so far, and
// pause and home buttons. Laid out for a phone held sideways (1920 x 1080 reference pixels).
Template LightningMathTemplate();

}  // namespace sv
