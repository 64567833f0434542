#include "platform/gfx/InterfaceFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gfx/TextLayout.h"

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

// Texel values along the middle row of a glyph's atlas cell. The cell's edges are whole texels:
// they are rounded from its texture coordinates before the middle is taken, as a middle worked
// out in fractions lands a row off whenever it falls on a row's edge within a rounding step.
std::vector<uint8_t> MiddleRow(const InterfaceFont& font, const GlyphMetrics& glyph) {
  const int x0 = static_cast<int>(std::lround(glyph.uvMin.x * font.atlasWidth()));
  const int x1 = static_cast<int>(std::lround(glyph.uvMax.x * font.atlasWidth()));
  const int y0 = static_cast<int>(std::lround(glyph.uvMin.y * font.atlasHeight()));
  const int y1 = static_cast<int>(std::lround(glyph.uvMax.y * font.atlasHeight()));
  const int y = (y0 + y1) / 2;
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

// Natively every language's letters are in the atlas from the start, each with ink (the blanks
// aside), so no label of any language draws a '?'.
TEST(InterfaceFont, HoldsEveryLanguagesCharacter) {
  const InterfaceFont& font = GameFont();
  for (char32_t c : InterfaceFont::AtlasCharacters(InterfaceFont::Characters::AllLanguages)) {
    const GlyphMetrics* glyph = font.glyph(c);
    ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_GT(glyph->advance, 0.0f) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(glyph->hasCell, c != U' ' && c != 0x00a0) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

std::vector<unsigned char> LanguageFont(const std::string& tag) {
  std::ifstream file(std::string(SV_LANGUAGE_FONTS_DIR) + "/" + tag + ".font", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The web page's way: an atlas of the base only, then a language's letters from its own small
// file. Each language's file brings its letters, the glyphs already placed keep their texels,
// and the renderer is told by the atlas's version.
TEST(InterfaceFont, ABaseAtlasTakesALanguagesLettersFromItsFontFile) {
  InterfaceFont font;
  ASSERT_TRUE(font.load(InterfaceFont::FindFontFile(), InterfaceFont::Characters::Base));
  EXPECT_EQ(font.glyph(U'ł'), nullptr);
  ASSERT_NE(font.glyph(U'·'), nullptr) << "the raised dot for times is in the base";
  const std::vector<uint8_t> a = MiddleRow(font, *font.glyph(U'a'));
  struct Case {
    const char* tag;
    char32_t letter;
  };
  for (const Case& c : {Case{"pl", U'ł'}, Case{"de", U'ß'}, Case{"fr", U'œ'}, Case{"pt-BR", U'Ã'}}) {
    const std::vector<unsigned char> bytes = LanguageFont(c.tag);
    ASSERT_FALSE(bytes.empty()) << c.tag << ".font is missing from " << SV_LANGUAGE_FONTS_DIR;
    const uint32_t version = font.atlasVersion();
    const int height = font.atlasHeight();
    ASSERT_TRUE(font.addExtraGlyphs(bytes)) << c.tag;
    EXPECT_NE(font.atlasVersion(), version) << c.tag;
    EXPECT_GT(font.atlasHeight(), height) << c.tag;
    EXPECT_EQ(font.atlas().size(), static_cast<size_t>(font.atlasWidth()) * static_cast<size_t>(font.atlasHeight()));
    const GlyphMetrics* letter = font.glyph(c.letter);
    ASSERT_TRUE(letter && letter->hasCell) << c.tag;
    EXPECT_GE(EdgeCrossings(MiddleRow(font, *letter)), 2) << c.tag << ": the letter's ink is in its cell";
    EXPECT_EQ(MiddleRow(font, *font.glyph(U'a')), a) << "'a' moved or changed after " << c.tag;
  }
  for (char32_t c : DecodeUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„”")) EXPECT_NE(font.glyph(c), nullptr) << static_cast<unsigned>(c);

  // The same letters again (back to Polish) change nothing.
  const uint32_t version = font.atlasVersion();
  EXPECT_TRUE(font.addExtraGlyphs(LanguageFont("pl")));
  EXPECT_EQ(font.atlasVersion(), version);
}

TEST(InterfaceFont, LettersThatAreNoFontOrComeBeforeTheAtlasAreRefused) {
  InterfaceFont font;
  EXPECT_FALSE(font.addExtraGlyphs(LanguageFont("pl"))) << "no atlas yet";
  ASSERT_TRUE(font.load(InterfaceFont::FindFontFile(), InterfaceFont::Characters::Base));
  const uint32_t version = font.atlasVersion();
  const std::vector<uint8_t> atlas = font.atlas();
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{}, std::vector<unsigned char>{'<', 'h', 't', 'm', 'l', '>', 0, 0, 0, 0, 0, 0}}) {
    EXPECT_FALSE(font.addExtraGlyphs(bytes));
    EXPECT_EQ(font.atlasVersion(), version);
    EXPECT_EQ(font.atlas(), atlas);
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
