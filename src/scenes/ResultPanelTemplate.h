#pragma once

#include "platform/core/Template.h"

namespace sv {

// The panel both challenges end on (EndCanvas), as a modal screen.
Template ResultPanelTemplate();

}  // namespace sv
