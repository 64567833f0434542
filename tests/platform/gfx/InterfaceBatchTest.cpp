#include <gtest/gtest.h>

#include <cmath>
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

// A box drawn around a hole must shade exactly the pixels its one quad would, bar the hole's:
// the same shape in every quad, the same frame (so the same distances), no overlap.
TEST(InterfaceBoxAround, ItsQuadsCoverTheWholeQuadButTheHoleWithTheSameShape) {
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const Vec2 center(200, 150), half(100, 60);
  InterfaceBatch whole;
  whole.box(center, half, 12.0f, white, ShapeEffects{0.0f, 8.0f});
  ASSERT_EQ(whole.quadCount(), 1u);
  const InterfaceVertex& one = whole.vertices()[0];
  const Vec2 min(whole.vertices()[0].position[0], whole.vertices()[0].position[1]);
  const Vec2 max(whole.vertices()[3].position[0], whole.vertices()[3].position[1]);
  const float quadArea = (max.x - min.x) * (max.y - min.y);

  struct Case {
    const char* what;
    Box hole;
    size_t quads;
    float holeArea;  // of the hole inside the quad
  };
  const std::vector<Case> cases = {
      {"a hole in the middle", Box{{150, 120}, {250, 180}}, 4, 100 * 60},
      {"a hole reaching past the left", Box{{0, 120}, {250, 180}}, 3, (250 - min.x) * 60},
      {"no hole", Box{}, 1, 0},
      {"a hole beside the box", Box{{500, 120}, {600, 180}}, 1, 0},
      {"a hole over all of it", Box{{0, 0}, {1000, 1000}}, 0, quadArea},
  };
  for (const Case& c : cases) {
    InterfaceBatch batch;
    batch.boxAround(center, half, 12.0f, white, ShapeEffects{0.0f, 8.0f}, c.hole);
    ASSERT_EQ(batch.quadCount(), c.quads) << c.what;
    float area = 0.0f;
    for (size_t q = 0; q < batch.quadCount(); ++q) {
      const InterfaceVertex* v = &batch.vertices()[q * 4];
      const Box part{{v[0].position[0], v[0].position[1]}, {v[3].position[0], v[3].position[1]}};
      area += part.size().x * part.size().y;
      EXPECT_FALSE(part.min.x < c.hole.max.x && part.max.x > c.hole.min.x && part.min.y < c.hole.max.y &&
                   part.max.y > c.hole.min.y)
          << c.what << ": a quad over the hole";
      for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(v[k].local[0], v[k].position[0] - center.x) << c.what;
        EXPECT_FLOAT_EQ(v[k].local[1], v[k].position[1] - center.y) << c.what;
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(v[k].shapeA[i], one.shapeA[i]) << c.what;
          EXPECT_EQ(v[k].style[i], one.style[i]) << c.what;
        }
      }
    }
    EXPECT_NEAR(area, quadArea - c.holeArea, 0.5f) << c.what;
  }
}

// The fill takes whole pixels of the face's middle and the quads keep to the rest; the tint's
// colour and offset apply to both, and a face not opaque to the last bit is one plain quad.
TEST(InterfaceBoxFilled, TheFillTakesWholePixelsOfTheMiddleAndTheQuadsTheRest) {
  const Color face{0.9f, 0.5f, 0.2f, 1.0f};
  const Vec2 center(200.5f, 150.25f), half(100, 60);
  const Box inside{{110.3f, 95.7f}, {290.6f, 205.2f}};
  struct Case {
    const char* what;
    Tint tint;
    size_t fills;
  };
  const Case cases[] = {
      {"untinted", Tint{}, 1},
      {"pressed: darker, and moved by a fraction of a pixel", Tint{0.14f, 0.0f, 1.0f, Vec2(0.4f, 3.6f)}, 1},
      {"greyed out and see-through", Tint{0.0f, 0.85f, 0.5f, Vec2(0.0f)}, 0},
  };
  for (const Case& c : cases) {
    InterfaceBatch batch;
    batch.setTint(c.tint);
    batch.boxFilled(center, half, 12.0f, face, inside);
    ASSERT_EQ(batch.fills().size(), c.fills) << c.what;
    if (c.fills == 0) {
      EXPECT_EQ(batch.quadCount(), 1u) << c.what;
      continue;
    }
    const InterfaceFill& fill = batch.fills()[0];
    EXPECT_EQ(fill.pixels.min, glm::ceil(inside.min + c.tint.offset)) << c.what;
    EXPECT_EQ(fill.pixels.max, glm::floor(inside.max + c.tint.offset)) << c.what;
    EXPECT_EQ(fill.beforeQuad, batch.quadCount()) << c.what;
    EXPECT_EQ(fill.color[0], static_cast<uint8_t>(std::lround(face.r * (1.0f - c.tint.darken) * 255.0f))) << c.what;
    EXPECT_EQ(batch.vertices()[0].color[0], fill.color[0]) << c.what << ": the quads' colour";
    // Every pixel centre of the face's one quad lies in the fill or in exactly one quad round it.
    InterfaceBatch whole;
    whole.setTint(c.tint);
    whole.box(center, half, 12.0f, face);
    const InterfaceVertex* one = whole.vertices().data();
    const Box quad{{one[0].position[0], one[0].position[1]}, {one[3].position[0], one[3].position[1]}};
    for (float y = std::floor(quad.min.y) + 0.5f; y < quad.max.y; y += 1.0f)
      for (float x = std::floor(quad.min.x) + 0.5f; x < quad.max.x; x += 1.0f) {
        if (!quad.contains(Vec2(x, y))) continue;
        int covering = fill.pixels.contains(Vec2(x, y)) ? 1 : 0;
        for (size_t q = 0; q < batch.quadCount(); ++q) {
          const InterfaceVertex* v = &batch.vertices()[q * 4];
          covering += Box{{v[0].position[0], v[0].position[1]}, {v[3].position[0], v[3].position[1]}}.contains(Vec2(x, y));
        }
        ASSERT_EQ(covering, 1) << c.what << " at " << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace sv::gfx
