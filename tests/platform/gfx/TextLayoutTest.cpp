#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/DebugLog.h"

namespace sv::gfx {
namespace {

// A font where every glyph is half an em wide and its cell is exactly its advance by its
// capital height, so positions can be worked out by hand. No '$' on purpose.
InterfaceFont MonospaceFont() {
  InterfaceFont font;
  font.setMetrics(/*ascent*/ 0.8f, /*descent*/ 0.2f, /*lineHeight*/ 1.2f, /*capHeight*/ 0.7f);
  for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-*:()!? ")) {
    GlyphMetrics glyph;
    glyph.advance = 0.5f;
    glyph.quadMin = Vec2(0.0f, -0.7f);
    glyph.quadMax = Vec2(0.5f, 0.0f);
    glyph.hasCell = c != ' ';
    font.addGlyph(static_cast<char32_t>(c), glyph);
  }
  return font;
}

constexpr Box kBox{{100.0f, 200.0f}, {500.0f, 300.0f}};  // 400 x 100, centre (300, 250)

TEST(TextLayout, AlignsEachLineInsideTheBoxAndCentresTheBlockOnTheCapitalHeight) {
  const InterfaceFont font = MonospaceFont();
  struct Case {
    TextAlign align;
    float firstLeft;  // of "ab", 2 glyphs of 20 px at size 40
  };
  const Case cases[] = {{TextAlign::Left, 100.0f}, {TextAlign::Center, 280.0f}, {TextAlign::Right, 460.0f}};
  for (const Case& c : cases) {
    const TextLayout layout = LayOutText(font, "ab", 40.0f, c.align, kBox);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[0].min.x, c.firstLeft);
    EXPECT_FLOAT_EQ(layout.glyphs[1].max.x, c.firstLeft + 40.0f);
    // Capitals 28 px tall, centred on the box's middle (250).
    EXPECT_FLOAT_EQ(layout.glyphs[0].min.y, 236.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[0].max.y, 264.0f);
  }
}

TEST(TextLayout, BreaksLinesAtNewlinesAndAlignsEachOnItsOwn) {
  const InterfaceFont font = MonospaceFont();
  // Lines 48 px apart at size 40; block = 48 + 28 tall, centred on 250: first baseline 240.
  const TextLayout layout = LayOutText(font, "abcd\nxy", 40.0f, TextAlign::Right, kBox);
  ASSERT_EQ(layout.glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(layout.glyphs[0].max.y, 240.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[3].max.x, 500.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[4].min.x, 460.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[4].max.y, 288.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[5].max.x, 500.0f);
  // A blank line still takes its place.
  const TextLayout gap = LayOutText(font, "a\n\nb", 10.0f, TextAlign::Left, kBox);
  ASSERT_EQ(gap.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(gap.glyphs[1].max.y - gap.glyphs[0].max.y, 24.0f);
}

TEST(TextLayout, ShrinksTextThatWouldSpillOutOfItsBoxAndKeepsTextThatFits) {
  const InterfaceFont font = MonospaceFont();
  struct Case {
    const char* text;
    float size;
    float expected;
  };
  const Case cases[] = {
      {"abcd", 40.0f, 40.0f},                           // 80 px wide: fits
      {"abcdefghijklmnopqrst", 80.0f, 400.0f * kTextWidthShare / 10.0f},  // 20 glyphs of 0.5 em
      {"a\nb\nc", 60.0f, 100.0f / (2 * 1.2f + 0.7f + 2 * 0.2f)},  // three lines in 100 px
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayOutText(font, c.text, c.size, TextAlign::Center, kBox);
    EXPECT_NEAR(layout.fontSize, c.expected, 1e-3f) << c.text;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      EXPECT_GE(glyph.min.x, kBox.min.x - 1e-3f) << c.text;
      EXPECT_LE(glyph.max.x, kBox.max.x + 1e-3f) << c.text;
      EXPECT_GE(glyph.min.y, kBox.min.y - 1e-3f) << c.text;
      EXPECT_LE(glyph.max.y, kBox.max.y + 1e-3f) << c.text;
    }
  }
}

TEST(TextLayout, DrawsMissingCharactersAsQuestionMarksAndSaysSoOncePerCharacter) {
  const InterfaceFont font = MonospaceFont();
  DebugLog::Capture log;
  const TextLayout first = LayOutText(font, "30$", 40.0f, TextAlign::Left, kBox);
  LayOutText(font, "$$", 40.0f, TextAlign::Left, kBox);
  ASSERT_EQ(first.glyphs.size(), 3u);
  EXPECT_EQ(first.glyphs[2].character, U'?');
  EXPECT_EQ(log.count("U+0024"), 1u) << log.text();
}

TEST(TextLayout, NothingToPlaceForEmptyTextOrAnEmptyBox) {
  const InterfaceFont font = MonospaceFont();
  EXPECT_TRUE(LayOutText(font, "", 40.0f, TextAlign::Center, kBox).glyphs.empty());
  EXPECT_TRUE(LayOutText(font, "ab", 40.0f, TextAlign::Center, Box{{10, 10}, {10, 50}}).glyphs.empty());
  EXPECT_TRUE(LayOutText(font, "ab", 0.0f, TextAlign::Center, kBox).glyphs.empty());
  EXPECT_TRUE(LayOutText(font, "   ", 40.0f, TextAlign::Center, kBox).glyphs.empty());
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"7 x 8", U"7 x 8"},
      {"7 \xc3\x97 8", U"7 \u00d7 8"},           // times sign, two bytes
      {"\xe2\x88\x92" "1", U"\u22121"},           // minus sign, three bytes
      {"a\xff" "b", U"a\ufffdb"},                 // not a lead byte
      {"\xc3", U"\ufffd"},                        // cut short
      {"\xe2\x28\xa1", U"\ufffd(\ufffd"},         // bad continuation
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> decoded = DecodeUtf8(c.text);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace sv::gfx
