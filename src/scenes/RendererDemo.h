// A showcase of the renderer: every shape, a house, trees and a character under the default
// light. `sumville --demo` shows it; the window test and renderer work use it.
#pragma once

#include "platform/core/World.h"

namespace sv {

void BuildRendererDemo(World& world);

}  // namespace sv
