// The parents' panels of the start menu: the gate (ParentsGate) and the corner behind it
// (ParentsCorner: the settings and the progress report).
#pragma once

#include "platform/core/Template.h"

namespace sv {

Template ParentsGateTemplate();
Template ParentsCornerTemplate();

}  // namespace sv
