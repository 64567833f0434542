#include "platform/gfx/InterfacePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/gfx/InterfaceIcons.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/Minimap.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "support/GameTest.h"

namespace sv::gfx {
namespace {

using kit::Place;

// Tests pick out a widget's quads by these colours, so nothing else in the same scene should be
// painted in them.
constexpr Color kFace = Rgb(0x4d9de0);
constexpr Color kFill = Rgb(0x20c040);

// Channels are rounded to bytes before comparing, and alpha counts too: a face that is darkened,
// greyed or faded no longer matches its own colour.
bool SameColour(const InterfaceVertex& vertex, Color color) {
  const auto byte = [](float channel) { return static_cast<uint8_t>(std::lround(channel * 255.0f)); };
  return vertex.color[0] == byte(color.r) && vertex.color[1] == byte(color.g) && vertex.color[2] == byte(color.b) &&
         vertex.color[3] == byte(color.a);
}

// The pixels covered by the quads whose vertices pass `match`.
Box Extent(const std::vector<InterfaceVertex>& vertices, const std::function<bool(const InterfaceVertex&)>& match) {
  // Starts inside out so that the first match sets both corners. With no match it stays so, min at
  // 1e9 and max at -1e9.
  Box box{Vec2(1e9f), Vec2(-1e9f)};
  for (const InterfaceVertex& vertex : vertices)
    if (match(vertex)) {
      box.min = glm::min(box.min, Vec2(vertex.position[0], vertex.position[1]));
      box.max = glm::max(box.max, Vec2(vertex.position[0], vertex.position[1]));
    }
  return box;
}

bool Any(const std::vector<InterfaceVertex>& vertices, const std::function<bool(const InterfaceVertex&)>& match) {
  return std::any_of(vertices.begin(), vertices.end(), match);
}

bool IsKind(const InterfaceVertex& vertex, ShapeKind kind) {
  return static_cast<int>(vertex.style[0]) == static_cast<int>(kind);
}

// Paints at the reference size, so one framebuffer pixel is one reference pixel. The font is
// empty: these widgets carry no text.
class InterfacePainting : public testing::GameTest {
 protected:
  // The result refers to the batch's own vertices, which the next paint() replaces; a test that
  // compares two paintings must copy the first. Clearing beforehand keeps quads, fills and opaque
  // boxes from piling up.
  const std::vector<InterfaceVertex>& paint() {
    batch.clear();
    painter.paint(world, Vec2(1920, 1080), batch);
    return batch.vertices();
  }

  // Must stay declared before the painter, which is constructed from it.
  InterfaceFont font;
  InterfacePainter painter{font};
  InterfaceBatch batch;
  SceneObject& screen = kit::Screen(world, "Screen", false);
};

TEST_F(InterfacePainting, AToggleShowsItsMarkOnlyWhileOn) {
  Toggle& toggle = kit::MakeToggle(world, "Toggle", &screen.node(), Place{{0.5f, 0.5f}, {120, 120}}, "star");
  auto hasStar = [](const InterfaceVertex& v) { return IsKind(v, ShapeKind::Star); };
  EXPECT_FALSE(Any(paint(), hasStar));
  toggle.isOn = true;
  EXPECT_TRUE(Any(paint(), hasStar));
}

TEST_F(InterfacePainting, ASliderFillCoversItsFractionFromTheLeft) {
  Slider& slider = kit::MakeSlider(world, "Slider", &screen.node(), Place{{0, 0}, {1000, 60}, {400, 500}}, kFill,
                                   palette::kGrey);
  auto isFill = [](const InterfaceVertex& v) { return SameColour(v, kFill); };
  // Each quad reaches a couple of pixels past its shape for the smooth edge.
  for (float value : {0.6f, 0.25f, 1.0f}) {
    // The track starts at x 400 and is 1000 wide, so 0.6 should end the fill at 1000, 0.25 at 650
    // and 1.0 at 1400. At zero no fill quad may be left, not even its soft edge.
    slider.setValue(value);
    const Box fill = Extent(paint(), isFill);
    EXPECT_NEAR(fill.min.x, 400.0f, 3.0f) << value;
    EXPECT_NEAR(fill.max.x, 400.0f + 1000.0f * value, 3.0f) << value;
  }
  slider.setValue(0.0f);
  EXPECT_FALSE(Any(paint(), isFill));
}

TEST_F(InterfacePainting, APressedButtonDarkensAndSinksWithItsPicture) {
  kit::MakeButton(world, "Button", &screen.node(), Place{{0.5f, 0.5f}, {300, 200}}, "", kFace, 64, "star");
  auto isFace = [](const InterfaceVertex& v) { return SameColour(v, kFace); };
  auto isStar = [](const InterfaceVertex& v) { return IsKind(v, ShapeKind::Star); };
  // A copy, because painting the pressed state below overwrites the batch.
  const std::vector<InterfaceVertex> up = paint();
  EXPECT_TRUE(Any(up, isFace));
  const float starTop = Extent(up, isStar).min.y;

  world.service<Touches>().press(1, Vec2(960, 540));
  // The press takes effect on the button when a frame runs, so it has to come before the second
  // painting.
  frames(1);
  const std::vector<InterfaceVertex>& down = paint();
  EXPECT_FALSE(Any(down, isFace));
  EXPECT_GT(Extent(down, isStar).min.y, starTop + 5.0f);
}

// The picture and the caption a button names as its content go side by side, centred as a
// pair, whatever its children are called; a picture without a caption stays where it was put.
TEST_F(InterfacePainting, AButtonsIconAndCaptionPairUpByTheirRoleNotByTheirNames) {
  Button& button = kit::MakeButton(world, "Button_Go", &screen.node(), Place{{0.5f, 0.5f}, {600, 200}}, "Go", kFace, 64,
                                   "star");
  auto isStar = [](const InterfaceVertex& v) { return IsKind(v, ShapeKind::Star); };
  const Box paired = Extent(paint(), isStar);

  button.icon->object().setName("Picture");
  button.caption->object().setName("Caption");
  const Box renamed = Extent(paint(), isStar);
  EXPECT_FLOAT_EQ(renamed.min.x, paired.min.x);
  EXPECT_FLOAT_EQ(renamed.max.x, paired.max.x);

  button.caption.reset();
  const Box alone = Extent(paint(), isStar);
  EXPECT_LT(alone.min.x, paired.min.x - 50.0f) << "without a caption the picture keeps its own place, at the left";
}

TEST_F(InterfacePainting, AButtonThatIsNotInteractableIsGreyAndFadedWithEverythingOnIt) {
  Button& button =
      kit::MakeButton(world, "Button", &screen.node(), Place{{0.5f, 0.5f}, {300, 200}}, "", kFace, 64, "star");
  button.interactable = false;
  const std::vector<InterfaceVertex>& vertices = paint();
  ASSERT_FALSE(vertices.empty());
  // Half of 255 rounds to 128, the most alpha a faded vertex may have. The face's red and blue are
  // 77 and 224, 147 apart, so a gap of 40 or less shows that most of the colour has gone.
  for (const InterfaceVertex& vertex : vertices) {
    EXPECT_LE(vertex.color[3], 128);
    EXPECT_LE(std::abs(vertex.color[0] - vertex.color[2]), 40) << "not greyed";
  }
}

TEST_F(InterfacePainting, APanelWithABackdropShadesTheWholeScreenBeforeItsOwnWidgets) {
  SceneObject& modal = kit::Screen(world, "Modal", true);
  kit::Face(world, "Card", &modal.node(), Place{{0.5f, 0.5f}, {400, 300}}, kFace);
  const std::vector<InterfaceVertex>& vertices = paint();
  auto isShade = [](const InterfaceVertex& v) { return SameColour(v, palette::kShade); };
  const Box shade = Extent(vertices, isShade);
  EXPECT_LE(shade.min.x, 0.0f);
  EXPECT_LE(shade.min.y, 0.0f);
  EXPECT_GE(shade.max.x, 1920.0f);
  EXPECT_GE(shade.max.y, 1080.0f);
  // Vertices are in painting order, so the shade coming first means that it lies under the card.
  const auto firstShade = std::find_if(vertices.begin(), vertices.end(), isShade);
  const auto firstFace = std::find_if(vertices.begin(), vertices.end(),
                                      [](const InterfaceVertex& v) { return SameColour(v, kFace); });
  EXPECT_LT(firstShade, firstFace);

  modal.get<Panel>()->backdrop = false;
  EXPECT_FALSE(Any(paint(), isShade));
}

// What the scene renderer may leave unshaded: only big faces that nothing shows through, and
// only inside their rounded corners.
TEST_F(InterfacePainting, BigOpaqueFacesAreReportedAsHidingTheSceneInsideTheirCorners) {
  struct Case {
    const char* what;
    std::function<Image&(Node*)> build;  // gives the big face
    bool reported;
  };
  const Place big{{0.5f, 0.5f}, {800, 600}};  // 560..1360 x 240..840
  auto faceOf = [](Button& button) -> Image& { return *button.object().get<Image>(); };
  const std::vector<Case> cases = {
      {"an opaque face", [&](Node* in) -> Image& { return kit::Face(world, "Card", in, big, kFace, 60); }, true},
      {"a face and an opaque face inside it",
       [&](Node* in) -> Image& {
         // The inner face, 600x400, lies wholly within the card, so one box is expected for the
         // two, and the bounds below require it to be the card's.
         Image& card = kit::Face(world, "Card", in, big, kFace, 60);
         kit::Face(world, "Inner", &card.node(), Place{{0.5f, 0.5f}, {600, 400}}, kFill, 20);
         return card;
       },
       true},
      {"an opaque button",
       [&](Node* in) -> Image& { return faceOf(kit::MakeButton(world, "Button", in, big, "", kFace, 60)); }, true},
      {"a see-through face",
       [&](Node* in) -> Image& {
         return kit::Face(world, "Card", in, big, Color{kFace.r, kFace.g, kFace.b, 0.5f}, 60);
       },
       false},
      {"a greyed button",
       [&](Node* in) -> Image& {
         Button& button = kit::MakeButton(world, "Button", in, big, "", kFace, 60);
         button.interactable = false;
         return faceOf(button);
       },
       false},
      {"a small face",
       [&](Node* in) -> Image& { return kit::Face(world, "Card", in, Place{{0.5f, 0.5f}, {200, 150}}, kFace); }, false},
      {"a picture",
       [&](Node* in) -> Image& {
         Image& picture = kit::Face(world, "Picture", in, big, palette::kWhite, 0);
         picture.picture = "star";
         return picture;
       },
       false},
  };
  for (const Case& c : cases) {
    SceneObject& layer = kit::Screen(world, c.what, false);
    // Building happens here, once for each case. 300 is half the face's height, the largest radius
    // its corners can have.
    const float radius = std::min(c.build(&layer.node()).cornerRadius, 300.0f);
    paint();
    const std::vector<Box>& boxes = batch.opaqueBoxes();
    ASSERT_EQ(boxes.size(), c.reported ? 1u : 0u) << c.what;
    if (c.reported) {
      // Inside the corners' curves (0.29 of the radius in from each side), and not much less.
      const Box box = boxes[0];
      // A box corner touching the arc on its diagonal sits 1 - 1/√2, about 0.29, of the radius in
      // from each side. A radius of 60 gives 17.4, so the left edge must fall between 577.4 and
      // 580.4.
      const float curve = 0.29f * radius;
      EXPECT_GE(box.min.x, 560.0f + curve) << c.what;
      EXPECT_GE(box.min.y, 240.0f + curve) << c.what;
      EXPECT_LE(box.max.x, 1360.0f - curve) << c.what;
      EXPECT_LE(box.max.y, 840.0f - curve) << c.what;
      EXPECT_LE(box.min.x, 560.0f + curve + 3.0f) << c.what;
      EXPECT_GE(box.max.y, 840.0f - curve - 3.0f) << c.what;
    }
    // Otherwise this case's face would still be painted, and reported, in the next one.
    layer.setActive(false);
  }

  SceneObject& modal = kit::Screen(world, "Modal", true);
  modal.get<Panel>()->backdropColor = palette::kInk;
  paint();
  ASSERT_EQ(batch.opaqueBoxes().size(), 1u) << "an opaque backdrop hides the whole screen";
  EXPECT_GE(batch.opaqueBoxes()[0].max.x, 1915.0f);
  EXPECT_GE(batch.opaqueBoxes()[0].max.y, 1075.0f);
}

// Under the middle of a big opaque face only the face itself is shaded: its shadow, its lip and
// its panel's backdrop show only round its edge. A see-through face keeps all it draws.
TEST_F(InterfacePainting, ABigOpaqueFaceIsFilledInItsMiddleWithNoQuadUnderIt) {
  Image& card = kit::Face(world, "Card", &screen.node(), Place{{0.5f, 0.5f}, {800, 600}}, kFace, 60);
  auto quadsOver = [](const std::vector<InterfaceVertex>& vertices, Vec2 point) {
    int count = 0;
    // Four vertices make a quad, the first at its min corner and the fourth at its max corner.
    for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
      const Box quad{{vertices[q].position[0], vertices[q].position[1]},
                     {vertices[q + 3].position[0], vertices[q + 3].position[1]}};
      if (quad.contains(point)) ++count;
    }
    return count;
  };
  // Its middle is no quad at all but a fill of whole pixels in its colour.
  EXPECT_EQ(quadsOver(paint(), Vec2(960, 540)), 0);
  ASSERT_EQ(batch.fills().size(), 1u);
  const InterfaceFill& fill = batch.fills()[0];
  EXPECT_TRUE(fill.pixels.contains(Vec2(960, 540)));
  EXPECT_EQ(fill.pixels.min, glm::round(fill.pixels.min));
  EXPECT_EQ(fill.pixels.max, glm::round(fill.pixels.max));
  EXPECT_EQ(fill.beforeQuad, batch.quadCount()) << "drawn over whatever was painted before it";
  EXPECT_EQ(fill.color[0], static_cast<uint8_t>(std::lround(kFace.r * 255.0f)));
  // The card spans y 240 to 840, so this point is four pixels from its bottom edge.
  EXPECT_EQ(quadsOver(paint(), Vec2(960, 836)), 2) << "along the bottom edge, the lip under the face and its shadow";
  card.color.a = 0.9f;
  EXPECT_EQ(quadsOver(paint(), Vec2(960, 540)), 1) << "a see-through face lies flat: one quad";
  // Being opaque, the button is filled, but that cuts away only what belongs to it: the separate
  // card beneath keeps its quad.
  kit::MakeButton(world, "Button", &screen.node(), Place{{0.5f, 0.5f}, {800, 600}}, "", kFace, 60);
  EXPECT_EQ(quadsOver(paint(), Vec2(960, 540)), 1) << "the see-through card; the button's face is filled";
  EXPECT_EQ(batch.fills().size(), 1u);
  screen.setActive(false);

  // Nor is a backdrop shaded under the opaque card its panel shows.
  SceneObject& modal = kit::Screen(world, "Modal", true);
  kit::Face(world, "Card", &modal.node(), Place{{0.5f, 0.5f}, {800, 600}}, kFace, 60);
  EXPECT_EQ(quadsOver(paint(), Vec2(960, 540)), 0);
  // The card starts at x 560. The backdrop is split into quads round it, and these must not
  // overlap, so a point beside it is covered once.
  EXPECT_EQ(quadsOver(paint(), Vec2(100, 540)), 1) << "the backdrop beside the card";
}

// What the interface shader makes of a box's quad at a pixel centre: the rounded box's distance,
// grown, made a band when it is a ring, and ramped over the edge's softness.
float BoxCoverage(const InterfaceVertex& v, Vec2 pixel) {
  const Vec2 p = pixel - Vec2(v.position[0] - v.local[0], v.position[1] - v.local[1]);
  const Vec2 half(v.shapeA[0], v.shapeA[1]);
  const float radius = v.shapeA[2];
  // Measures from the centre of the nearest corner's arc. For a half size of 50 and a radius of
  // 10, a pixel 60 right of the middle gives q (20, -40) and d = 20 - 10 = 10 outside; the middle
  // gives (-40, -40) and d = -50.
  const Vec2 q = glm::abs(p) - half + radius;
  float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  d -= v.style[1];
  // Folding the distance about the outline leaves a band reaching style[3] to either side of it.
  if (v.style[3] > 0.0f) d = std::fabs(d) - v.style[3];
  // Coverage is one half on the outline, and reaches 1 and 0 half the softness inside and outside
  // it.
  return std::clamp(0.5f - d / v.style[2], 0.0f, 1.0f);
}

// Blends one box's quad over a pixel as the renderer does (premultiplied alpha).
void Over(Vec3& pixel, const InterfaceVertex& v, float coverage) {
  const float alpha = v.color[3] / 255.0f * coverage;
  pixel = Vec3(v.color[0], v.color[1], v.color[2]) / 255.0f * alpha + pixel * (1.0f - alpha);
}

// Expects a pointer to the first of a quad's four vertices.
Box QuadBox(const InterfaceVertex* v) { return Box{{v[0].position[0], v[0].position[1]}, {v[3].position[0], v[3].position[1]}}; }

// Tells whether two quads are pieces of one box: same shape, style and colour, and the same
// centre, found as position minus local. The comparison is exact, so pieces must repeat these
// values to the bit.
bool SameShape(const InterfaceVertex& a, const InterfaceVertex& b) {
  return std::equal(a.shapeA, a.shapeA + 4, b.shapeA) && std::equal(a.style, a.style + 4, b.style) &&
         std::equal(a.color, a.color + 4, b.color) && a.position[0] - a.local[0] == b.position[0] - b.local[0] &&
         a.position[1] - a.local[1] == b.position[1] - b.local[1];
}

TEST_F(InterfacePainting, TheMinimapEndsAsIfEveryDiscWereDrawnWholeButShadesItsMiddleOnce) {
  struct Case {
    float side;
    bool cut;  // big enough for its middle to be filled
  };
  for (const Case c : {Case{300.0f, true}, Case{50.0f, false}}) {
    SceneObject& radar = world.create("Radar", &screen.node());
    radar.add<Rect>().pin(Vec2(40.0f), Vec2(40.0f + c.side));
    radar.add<Minimap>();
    const std::vector<InterfaceVertex>& vertices = paint();
    ASSERT_TRUE(batch.opaqueBoxes().empty()) << "the map hides too little of the scene to be worth telling";
    EXPECT_EQ(batch.fills().size(), c.cut ? 1u : 0u) << c.side;

    // Every pixel round the map, composed from the batch as painted (its quads and fill in
    // painting order), and from each of its discs drawn whole over the box all its quads span.
    const Box all = Extent(vertices, [](const InterfaceVertex&) { return true; });
    // Two spare pixels before the quads and at least two after them, so that the soft edges fit
    // and the offsets in the pixel arrays stay in range.
    const Vec2 origin = glm::floor(all.min) - Vec2(2.0f);
    const int width = static_cast<int>(all.size().x) + 6, height = static_cast<int>(all.size().y) + 6;
    std::vector<Vec3> painted(width * height, Vec3(0.3f, 0.6f, 0.9f)), whole = painted;
    long paintedShaded = 0, wholeShaded = 0;
    auto each = [&](Box box, const std::function<void(int, Vec2)>& at) {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const Vec2 centre = origin + Vec2(x + 0.5f, y + 0.5f);
          // Half-open, so a pixel centre on the edge two pieces share is shaded by one of them,
          // not both.
          if (centre.x >= box.min.x && centre.x < box.max.x && centre.y >= box.min.y && centre.y < box.max.y)
            at(y * width + x, centre);
        }
    };
    const size_t quads = vertices.size() / 4;
    size_t nextFill = 0;
    // Runs one step past the last quad so that a fill painted after all of them, with beforeQuad
    // equal to quads, is still applied. A fill overwrites the pixel without blending and isn't
    // counted as shading.
    for (size_t q = 0; q <= quads; ++q) {
      for (; nextFill < batch.fills().size() && batch.fills()[nextFill].beforeQuad <= q; ++nextFill) {
        const InterfaceFill& fill = batch.fills()[nextFill];
        each(fill.pixels, [&](int i, Vec2) { painted[i] = Vec3(fill.color[0], fill.color[1], fill.color[2]) / 255.0f; });
      }
      if (q == quads) break;
      const InterfaceVertex* v = &vertices[q * 4];
      each(QuadBox(v), [&](int i, Vec2 centre) {
        Over(painted[i], v[0], BoxCoverage(v[0], centre));
        ++paintedShaded;
      });
    }
    // Neighbouring quads of the same shape are joined again into one disc. Their common span
    // includes the hole they were cut around, so the disc is blended there too, as it would be
    // without any cutting.
    for (size_t first = 0; first < quads;) {
      size_t end = first + 1;
      Box span = QuadBox(&vertices[first * 4]);
      for (; end < quads && SameShape(vertices[end * 4], vertices[first * 4]); ++end) {
        const Box part = QuadBox(&vertices[end * 4]);
        span = Box{glm::min(span.min, part.min), glm::max(span.max, part.max)};
      }
      const InterfaceVertex& v = vertices[first * 4];
      each(span, [&](int i, Vec2 centre) {
        Over(whole[i], v, BoxCoverage(v, centre));
        ++wholeShaded;
      });
      first = end;
    }

    float worst = 0.0f;
    for (size_t i = 0; i < painted.size(); ++i) {
      const Vec3 off = glm::abs(painted[i] - whole[i]);
      worst = std::max({worst, off.x, off.y, off.z});
    }
    // One step of a colour byte is about 0.004, so this allows rounding but no visible difference.
    EXPECT_LT(worst, 1e-5f) << c.side;
    // Cutting must save over 40% of the shading on the big map. The small one isn't cut, so both
    // ways shade the same number of pixels.
    if (c.cut)
      EXPECT_LT(paintedShaded, wholeShaded * 6 / 10) << "pixels shaded: " << paintedShaded << " against " << wholeShaded;
    else
      EXPECT_EQ(paintedShaded, wholeShaded);
    radar.setActive(false);
  }
}

TEST_F(InterfacePainting, AnUnknownPictureDrawsAPlainShapeAndIsReportedOnce) {
  Image& image = kit::Face(world, "Picture", &screen.node(), Place{{0.5f, 0.5f}, {200, 200}}, palette::kWhite, 0);
  image.picture = "no-such-picture";
  // Capturing starts before the first painting, since the second one must not report the name
  // again.
  DebugLog::Capture log;
  EXPECT_FALSE(paint().empty());
  EXPECT_FALSE(paint().empty());
  EXPECT_EQ(log.count("no-such-picture"), 1u) << log.text();
}

TEST(InterfaceIcons, EveryPictureTheGameNamesHasADrawing) {
  for (const char* name : {"star", "cross", "check", "coin", "trophy", "raincloud", "ad", "pause", "play", "home",
                           "clock", "gift", "heart", "question", "swap", "lightbulb", "plus-time", "house", "car",
                           "cat", "dog", "tree1", "tree2", "lock", "back", "map", "hand", "book", "bolt"}) {
    // A fresh drawing for each name, so that shapes from the one before can't hide an empty
    // picture.
    IconDrawing drawing;
    EXPECT_TRUE(DrawIcon(name, drawing)) << name;
    EXPECT_FALSE(drawing.shapes.empty()) << name;
  }
  IconDrawing none;
  EXPECT_FALSE(DrawIcon("", none));
  EXPECT_TRUE(none.shapes.empty());
}

}  // namespace
}  // namespace sv::gfx
