#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "platform/services/DebugLog.h"
#include "platform/text/Utf8.h"

namespace sv::gfx {
namespace {

constexpr char32_t kReplacement = 0xfffd;

// The glyph to draw for a character: its own, or '?' when the font lacks it.
const GlyphMetrics* Resolve(const InterfaceFont& font, char32_t& character) {
  if (const GlyphMetrics* own = font.glyph(character)) return own;
  static std::set<char32_t> reported;  // one line per character for the whole run
  if (reported.insert(character).second) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    DebugLog::Warn(std::string("a label uses ") + code + ", which the interface font lacks; it draws as '?'");
  }
  character = '?';
  return font.glyph('?');
}

struct Line {
  size_t begin = 0;  // into the resolved characters
  size_t end = 0;
  float width = 0.0f;  // em
};

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (const std::optional<char32_t> code = NextCodePoint(text, i)) {
      out.push_back(*code);
    } else {
      out.push_back(kReplacement);
      ++i;
    }
  }
  return out;
}

TextLayout LayOutText(const InterfaceFont& font, std::string_view text, float fontSize, TextAlign align, Box box) {
  TextLayout layout;
  layout.fontSize = fontSize;
  const Vec2 boxSize = box.size();
  if (text.empty() || !(fontSize > 0.0f) || !(boxSize.x > 0.0f) || !(boxSize.y > 0.0f)) return layout;

  std::vector<char32_t> characters = DecodeUtf8(text);
  std::vector<const GlyphMetrics*> metrics(characters.size(), nullptr);
  std::vector<Line> lines(1);
  for (size_t i = 0; i < characters.size(); ++i) {
    Line& line = lines.back();
    if (characters[i] == '\n') {
      line.end = i;
      lines.push_back(Line{i + 1, i + 1, 0.0f});
      continue;
    }
    if (characters[i] == '\r') continue;
    metrics[i] = Resolve(font, characters[i]);
    if (!metrics[i]) continue;
    for (size_t back = i; back > line.begin; --back)
      if (metrics[back - 1]) {
        line.width += font.kerning(characters[back - 1], characters[i]);
        break;
      }
    line.width += metrics[i]->advance;
  }
  lines.back().end = characters.size();

  // Shrink to fit: the widest line inside the box's width share, and the block with room for
  // ascenders and descenders inside its height.
  float widest = 0.0f;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  const float lineCount = static_cast<float>(lines.size());
  const float visualHeight = (lineCount - 1.0f) * font.lineHeight() + font.capHeight();  // em
  const float overhang = std::max(font.ascent() - font.capHeight(), font.descent());
  const float fitHeight = visualHeight + 2.0f * overhang;
  float size = fontSize;
  if (widest * size > boxSize.x * kTextWidthShare) size = boxSize.x * kTextWidthShare / widest;
  if (fitHeight * size > boxSize.y) size = boxSize.y / fitHeight;
  layout.fontSize = size;

  const float firstBaseline = box.center().y - visualHeight * size * 0.5f + font.capHeight() * size;
  layout.ink.min = Vec2(box.max.x, firstBaseline - font.capHeight() * size);
  layout.ink.max = Vec2(box.min.x, firstBaseline + (lineCount - 1.0f) * font.lineHeight() * size);
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float width = line.width * size;
    float pen = align == TextAlign::Left    ? box.min.x
                : align == TextAlign::Right ? box.max.x - width
                                            : box.center().x - width * 0.5f;
    layout.ink.min.x = std::min(layout.ink.min.x, pen);
    layout.ink.max.x = std::max(layout.ink.max.x, pen + width);
    const float baseline = firstBaseline + static_cast<float>(l) * font.lineHeight() * size;
    const GlyphMetrics* previous = nullptr;
    char32_t previousCharacter = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const GlyphMetrics* glyph = metrics[i];
      if (!glyph) continue;
      if (previous) pen += font.kerning(previousCharacter, characters[i]) * size;
      if (glyph->hasCell)
        layout.glyphs.push_back(PlacedGlyph{characters[i], Vec2(pen, baseline) + glyph->quadMin * size,
                                            Vec2(pen, baseline) + glyph->quadMax * size, glyph});
      pen += glyph->advance * size;
      previous = glyph;
      previousCharacter = characters[i];
    }
  }
  return layout;
}

}  // namespace sv::gfx
