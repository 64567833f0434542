// The tick of a challenge's clock in its last five seconds.
#pragma once

#include <cmath>

#include "platform/audio/Audio.h"

namespace sv {

// Plays "tick" when a clock running down from `before` to `after` this frame passes one of its
// last five whole seconds (5, 4, 3, 2, 1 and the end).
inline void TickLastSeconds(World& world, float before, float after) {
  if (after < before && after < 5.0f && std::ceil(after) < std::ceil(before)) world.service<Audio>().play("tick");
}

}  // namespace sv
