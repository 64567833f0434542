// The town's collision layers. The character walks on the ground, bumps into obstacles and
// townspeople, wades into water (a sensor) and passes through pickups (sensors too).
#pragma once

#include "platform/physics/LayerMask.h"

namespace sv::layers {

inline constexpr int kGround = 0;
inline constexpr int kCarrier = 1;    // townspeople and pickups: what the proximity check searches
inline constexpr int kObstacle = 2;   // houses, trees, fences, lamp posts: they stop the camera too
inline constexpr int kWater = 3;
inline constexpr int kCharacter = 4;

inline constexpr LayerMask kCarriers = LayerBit(kCarrier);
inline constexpr LayerMask kCameraObstacles = LayerBit(kObstacle);
inline constexpr LayerMask kCharacterCollidesWith =
    LayerBit(kGround) | LayerBit(kCarrier) | LayerBit(kObstacle) | LayerBit(kWater);

}  // namespace sv::layers
