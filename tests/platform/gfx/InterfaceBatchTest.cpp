#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/InterfaceBatch.h"

namespace sv::gfx {
namespace {

// Paints a strip of shapes, one letter each: B a box of 100x100 pixels, b one of 10x10, t a
// glyph of 10x10, i an icon (a star) about 20 pixels across.
InterfaceBatch Strip(const std::string& shapes) {
  InterfaceBatch batch;
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  for (char shape : shapes) {
    if (shape == 'B') batch.box({50.0f, 50.0f}, {50.0f, 50.0f}, 4.0f, white);
    if (shape == 'b') batch.box({5.0f, 5.0f}, {5.0f, 5.0f}, 1.0f, white);
    if (shape == 't') batch.glyph({0.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 0.0f}, {0.1f, 0.1f}, 1.0f, white);
    if (shape == 'i') {
      IconShape star;
      star.kind = ShapeKind::Star;
      star.center = {10.0f, 10.0f};
      star.a = Vec4(10.0f, 0.5f, 0.0f, 0.0f);
      batch.shape(star, white);
    }
  }
  return batch;
}

// Runs as "P3 W2": the program (Plain or Whole) and how many quads.
std::string Plan(const std::string& shapes, float leastPlainPixels) {
  std::vector<QuadRun> runs;
  PlanQuadRuns(Strip(shapes).vertices(), leastPlainPixels, runs);
  std::string text;
  size_t next = 0;
  for (const QuadRun& run : runs) {
    EXPECT_EQ(run.first, next) << "runs must follow each other in painting order";
    next = run.first + run.count;
    text += (text.empty() ? "" : " ") + std::string(run.plain ? "P" : "W") + std::to_string(run.count);
  }
  EXPECT_EQ(next, Strip(shapes).quadCount());
  return text;
}

TEST(InterfaceRuns, BigStretchesOfBoxesAndTextGetThePlainProgramAndSmallOnesRideAlong) {
  const float aButton = 5000.0f;  // a 100x100 box covers more, a few small shapes less
  struct Case {
    const char* shapes;
    const char* runs;
  } cases[] = {
      {"", ""},
      {"BBt", "P3"},
      {"bbt", "W3"},              // too small to be worth a call of their own
      {"BBiBB", "P2 W1 P2"},      // a button, its icon, the next button
      {"BitiB", "P1 W3 P1"},      // a label between two icons stays with them
      {"iiBtii", "W2 P2 W2"},
      {"ibbi", "W4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Plan(c.shapes, aButton), c.runs) << c.shapes;
}

TEST(InterfaceRuns, WithNoLeastSizeEveryStretchOfBoxesAndTextIsPlain) {
  EXPECT_EQ(Plan("bitbb", 0.0f), "P1 W1 P3");
}

}  // namespace
}  // namespace sv::gfx
