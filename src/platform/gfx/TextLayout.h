// Where a label's glyphs go inside its box: one line per '\n', each line aligned left, centred
// or right, the block centred vertically on the capital height (so "OK" and "42" sit in the
// optical middle of a button), and the whole text shrunk to fit when it is wider or taller than
// the box. Pure arithmetic over the font's metrics: no GL, no allocation beyond the result.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gfx/InterfaceFont.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Widgets.h"

namespace sv::gfx {

struct PlacedGlyph {
  char32_t character = 0;
  Vec2 min{0.0f};  // the glyph's atlas cell on screen, in the box's units
  Vec2 max{0.0f};
  const GlyphMetrics* metrics = nullptr;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // only glyphs with an atlas cell (no blanks)
  float fontSize = 0.0f;            // after shrinking to fit
  Box ink;                          // the lines' extent: advance widths, capital height to baseline
};

// The share of the box's width a text may fill before it shrinks: a little air at the sides
// keeps labels off the rounded corners of their buttons.
inline constexpr float kTextWidthShare = 0.94f;

// Lays out UTF-8 text at fontSize (the em size, in the box's units). Characters the font lacks
// draw as '?' (logged once per character). An empty box or text gives no glyphs.
TextLayout LayOutText(const InterfaceFont& font, std::string_view text, float fontSize, TextAlign align, Box box);

// The UTF-8 text as code points; a byte of a malformed or over-long sequence reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace sv::gfx
