#include "platform/gfx/InterfaceFont.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sv::gfx {
namespace {

// The real interface font, loaded once for the whole run (rendering its field takes a moment).
const InterfaceFont& GameFont() {
  static const InterfaceFont font = [] {
    InterfaceFont loaded;
    EXPECT_TRUE(loaded.load(InterfaceFont::FindFontFile()))
        << "no interface font: install fonts-comic-neue (scripts/deps.sh)";
    return loaded;
  }();
  return font;
}

// Texel values along the middle row of a glyph's atlas cell.
std::vector<uint8_t> MiddleRow(const InterfaceFont& font, const GlyphMetrics& glyph) {
  const int x0 = static_cast<int>(glyph.uvMin.x * font.atlasWidth() + 0.5f);
  const int x1 = static_cast<int>(glyph.uvMax.x * font.atlasWidth() + 0.5f);
  const int y = static_cast<int>((glyph.uvMin.y + glyph.uvMax.y) * 0.5f * font.atlasHeight());
  std::vector<uint8_t> row;
  for (int x = x0; x < x1; ++x) row.push_back(font.atlas()[static_cast<size_t>(y * font.atlasWidth() + x)]);
  return row;
}

int EdgeCrossings(const std::vector<uint8_t>& row) {
  const uint8_t edge = 128;
  int crossings = 0;
  for (size_t i = 1; i < row.size(); ++i) crossings += (row[i - 1] >= edge) != (row[i] >= edge);
  return crossings;
}

TEST(InterfaceFont, LoadingInStepsMakesTheSameAtlasAsLoadingAtOnce) {
  const InterfaceFont& whole = GameFont();
  InterfaceFont stepped;
  ASSERT_TRUE(stepped.beginLoad(InterfaceFont::FindFontFile()));
  int steps = 1;
  InterfaceFont::LoadStep step;
  while ((step = stepped.continueLoad(7)) == InterfaceFont::LoadStep::More) ++steps;
  EXPECT_EQ(step, InterfaceFont::LoadStep::Done);
  EXPECT_GT(steps, 5);
  EXPECT_EQ(stepped.continueLoad(7), InterfaceFont::LoadStep::Failed) << "a finished load has nothing to go on with";
  EXPECT_EQ(stepped.atlas(), whole.atlas());
  EXPECT_EQ(stepped.atlasHeight(), whole.atlasHeight());
  EXPECT_EQ(stepped.lineHeight(), whole.lineHeight());
  EXPECT_EQ(stepped.kerning('A', 'V'), whole.kerning('A', 'V'));
  const GlyphMetrics* a = stepped.glyph('a');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->uvMin, whole.glyph('a')->uvMin);
  EXPECT_EQ(a->advance, whole.glyph('a')->advance);
}

TEST(InterfaceFont, AFileThatIsNoFontFailsAtTheFirstStep) {
  InterfaceFont font;
  EXPECT_FALSE(font.beginLoad("/proc/self/status"));
  EXPECT_EQ(font.continueLoad(10), InterfaceFont::LoadStep::Failed);
}

TEST(InterfaceFont, HoldsEveryCharacterTheGameWrites) {
  const InterfaceFont& font = GameFont();
  for (const char* c = InterfaceFont::kRequiredCharacters; *c; ++c) {
    const GlyphMetrics* glyph = font.glyph(static_cast<char32_t>(*c));
    ASSERT_NE(glyph, nullptr) << "'" << *c << "'";
    EXPECT_GT(glyph->advance, 0.0f) << "'" << *c << "'";
    EXPECT_EQ(glyph->hasCell, *c != ' ') << "'" << *c << "'";
  }
  EXPECT_GT(font.ascent(), font.capHeight());
  EXPECT_GT(font.capHeight(), 0.4f);
  EXPECT_GT(font.lineHeight(), font.ascent());
}

// Curved outlines must survive into the field: OpenType fonts describe them with cubic curves,
// which a field generator can silently drop. Across its middle an 'O' is outside, ring,
// hole, ring, outside; a '0' too; an 'l' is one stroke.
TEST(InterfaceFont, DistanceFieldKeepsCurvedAndStraightStrokes) {
  const InterfaceFont& font = GameFont();
  struct Case {
    char32_t character;
    int crossings;
  };
  for (const Case& c : {Case{U'O', 4}, Case{U'0', 4}, Case{U'o', 4}, Case{U'l', 2}, Case{U'S', 2}}) {
    const GlyphMetrics* glyph = font.glyph(c.character);
    ASSERT_TRUE(glyph && glyph->hasCell);
    const std::vector<uint8_t> row = MiddleRow(font, *glyph);
    EXPECT_EQ(EdgeCrossings(row), c.crossings) << static_cast<char>(c.character);
    // The padding around every glyph is far outside.
    EXPECT_LT(row.front(), 40) << static_cast<char>(c.character);
    EXPECT_LT(row.back(), 40) << static_cast<char>(c.character);
  }
}

TEST(InterfaceFont, AMissingFileIsAnErrorNotACrash) {
  InterfaceFont font;
  EXPECT_FALSE(font.load("/nonexistent/font.otf"));
  EXPECT_FALSE(font.load(""));
  EXPECT_EQ(font.glyph('A'), nullptr);
}

}  // namespace
}  // namespace sv::gfx
