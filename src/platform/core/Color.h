#pragma once

namespace sv {

// Linear 0..1 colour with alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// From a web-style 0xRRGGBB value, for palettes written by eye.
constexpr Color Rgb(unsigned hex, float alpha = 1.0f) {
  return Color{((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

}  // namespace sv
