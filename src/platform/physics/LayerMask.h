// Collision layers: a collider or body sits on one layer (0 to 31), and masks say which layers a
// body collides with or a query searches. The game gives the numbers their names.
#pragma once

#include <cstdint>

namespace sv {

inline constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t bits = 0;

  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (bits & (uint32_t{1} << layer)) != 0;
  }
  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask{a.bits | b.bits}; }
  bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask kNoLayers{0};
inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};

// The mask holding just this layer; empty for a number outside 0 to 31.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{uint32_t{1} << layer} : kNoLayers;
}

}  // namespace sv
