/*
 * Builds the scenery of the town: houses, plants, street furniture and the flat pieces of ground.
 * Each function returns a Template that captures its sizes or colours by value and creates the
 * objects when it runs. Most models have an empty root at ground level with their parts hanging
 * from it, while the grass and the flat slabs carry a Model on the root itself. Thin layers are
 * given slightly different heights throughout, because surfaces in the same plane would flicker
 * against each other.
 */
#include "scenes/models/TownPropModels.h"

#include <cmath>
#include <string>

#include "character/SmallBehaviours.h"
#include "platform/core/Model.h"
#include "scenes/Palette.h"
#include "scenes/models/ModelParts.h"

namespace sv {
namespace {

using models::Detail;
using models::Look;
using models::Part;
using models::Pivot;
using namespace models::colours;

// --- colours of the town -------------------------------------------------------------------------

constexpr Color kGrass = Rgb(0x8fd96a);
constexpr Color kLawn = Rgb(0xa5e27a);
constexpr Color kAsphalt = Rgb(0x737b90);
constexpr Color kKerb = Rgb(0xe6e1d6);
constexpr Color kSand = Rgb(0xf2d8a0);
constexpr Color kPaving = Rgb(0xf6e7c8);
constexpr Color kPavingInner = Rgb(0xefd9b0);
constexpr Color kWater = Rgb(0x5bc0eb);
constexpr Color kWoodLight = Rgb(0xc98b52);
constexpr Color kBlossom = Rgb(0xffb3c7);
constexpr Color kBlossomLight = Rgb(0xffd1dc);
constexpr Color kHedge = Rgb(0x46b35a);
constexpr Color kHedgeTop = Rgb(0x5cc96b);
constexpr Color kPicket = Rgb(0xfffaf0);
constexpr Color kLampPole = Rgb(0x2f6f80);
constexpr Color kLampGlow = Rgb(0xffe066);

}  // namespace

// --- houses and plants ----------------------------------------------------------------------------

Template PlaceholderHouseModel(int variant) {
  struct HouseColours {
    Color wall, roof, door, shutter;
  };
  // One row per house variant. The number of rows is repeated as 5 in the wrap below, so both
  // change together.
  static constexpr HouseColours kHouses[] = {
      {Rgb(0xffc9d6), Rgb(0xef5b5b), Rgb(0x4d9de0), Rgb(0x5cc96b)},
      {Rgb(0xc4f0d6), Rgb(0x2f8fd8), Rgb(0xff8c42), Rgb(0xffc93c)},
      {Rgb(0xcfe8ff), Rgb(0xff8c42), Rgb(0x9b5de5), Rgb(0xef5b5b)},
      {Rgb(0xfff1a8), Rgb(0x2ec4b6), Rgb(0xef5b5b), Rgb(0x4d9de0)},
      {Rgb(0xe6dcff), Rgb(0x9b5de5), Rgb(0x5cc96b), Rgb(0xff8fab)},
  };
  // Wraps in both directions: 7 gives row 2, and -2 gives -2, then 3. The row is copied, so the
  // lambda carries its own colours.
  const HouseColours c = kHouses[((variant % 5) + 5) % 5];
  return Template([c](World& world) -> SceneObject& {
    SceneObject& house = world.create("House");
    Node* hn = &house.node();
    constexpr float kWidth = 4.4f, kWall = 2.9f, kDepth = 3.6f, kRoof = 1.5f;
    const float front = kDepth * 0.5f;
    Part(world, "Walls", hn, Shape::Box, {0.0f, kWall * 0.5f, 0.0f}, {kWidth, kWall, kDepth}, Look{c.wall});
    // Two ramps back to back make the gable, ridge along x, overhanging the walls a little.
    const Vec3 ramp(kWidth + 0.5f, kRoof, (kDepth + 0.5f) * 0.5f);
    // The wedge is 2.05 deep and centred at half of that, so its tall edge meets the other's at z
    // = 0 and the ridge is at 2.9 + 1.5 = 4.4. The eaves pass the walls by 0.25 on each side. The
    // back half is the same wedge turned half way round.
    Part(world, "RoofFront", hn, Shape::Wedge, {0.0f, kWall + kRoof * 0.5f, ramp.z * 0.5f}, ramp, Look{c.roof});
    Part(world, "RoofBack", hn, Shape::Wedge, {0.0f, kWall + kRoof * 0.5f, -ramp.z * 0.5f}, ramp,
         Look{c.roof, {0.0f, 180.0f, 0.0f}});
    // Starts at 3.45, below the roof's lowest point under it (about 3.69 at the chimney's far
    // edge), so no gap shows, and ends at 4.75, above the ridge.
    Part(world, "Chimney", hn, Shape::Box, {-1.3f, kWall + 1.2f, -0.75f}, {0.45f, 1.3f, 0.45f}, Look{Rgb(0xb5653f)});
    Part(world, "Step", hn, Shape::Box, {0.0f, 0.09f, front + 0.25f}, {1.4f, 0.18f, 0.5f}, Look{kStone});
    // The door's parts are layered outward from the wall: the frame ends at 0.045, the door at
    // 0.08 and the knob is centred at 0.1. Keep that order when changing a thickness, or one part
    // hides the next.
    Part(world, "DoorFrame", hn, Shape::Box, {0.0f, 1.0f, front + 0.02f}, {1.1f, 1.72f, 0.05f}, Detail(palette::kWhite));
    Part(world, "Door", hn, Shape::Box, {0.0f, 0.95f, front + 0.05f}, {0.88f, 1.55f, 0.06f}, Detail(c.door));
    Part(world, "DoorKnob", hn, Shape::Sphere, {0.28f, 0.95f, front + 0.1f}, Vec3(0.11f), Detail(palette::kYellow));
    for (int side : {-1, 1}) {
      const std::string name = side < 0 ? "Left" : "Right";
      const Vec3 at(1.45f * side, 1.55f, front);
      Part(world, "WindowFrame" + name, hn, Shape::Box, at + Vec3(0, 0, 0.01f), {0.92f, 0.92f, 0.05f},
           Detail(palette::kWhite));
      Part(world, "Window" + name, hn, Shape::Box, at + Vec3(0, 0, 0.03f), {0.76f, 0.76f, 0.05f}, Detail(kGlass));
      // The shutters start at 0.47 from the window's middle, just past the frame's 0.46. The outer
      // one ends at 1.45 + 0.73 = 2.18, barely inside the wall's 2.2, so a wider shutter would
      // stick out past the corner.
      for (int s : {-1, 1})
        Part(world, "Shutter" + name + (s < 0 ? "A" : "B"), hn, Shape::Box, at + Vec3(0.6f * s, 0.0f, 0.03f),
             {0.26f, 0.92f, 0.05f}, Detail(c.shutter));
      // Pots begin 0.82 from the middle, clear of the step, which ends at 0.7.
      Part(world, "FlowerPot" + name, hn, Shape::Cylinder, {1.0f * side, 0.2f, front + 0.35f}, {0.36f, 0.4f, 0.36f},
           Look{Rgb(0xd97745), {}, 8});
      Part(world, "Flowers" + name, hn, Shape::Sphere, {1.0f * side, 0.52f, front + 0.35f}, {0.46f, 0.36f, 0.46f},
           Look{side < 0 ? kPinkBow : palette::kYellow, {}, 8});
    }
    return house;
  });
}

// One shape for both trees; blossom changes the name, the colours and whether the small balls are
// called flowers or apples.
Template RoundTreeModel(bool blossom) {
  return Template([blossom](World& world) -> SceneObject& {
    SceneObject& tree = world.create(blossom ? "BlossomTree" : "RoundTree");
    Node* t = &tree.node();
    const Color crown = blossom ? kBlossom : kLeaf;
    const Color puff = blossom ? kBlossomLight : kLeafLight;
    // The trunk ends at 1.3 and the crown begins at 1.2, so they overlap.
    Part(world, "Trunk", t, Shape::Cylinder, {0.0f, 0.65f, 0.0f}, {0.36f, 1.3f, 0.36f}, Look{kWood, {}, 7});
    Part(world, "Crown", t, Shape::Sphere, {0.0f, 2.1f, 0.0f}, {2.0f, 1.8f, 2.0f}, Look{crown});
    Part(world, "PuffRight", t, Shape::Sphere, {0.8f, 1.75f, 0.2f}, Vec3(1.1f), Look{puff, {}, 8});
    Part(world, "PuffLeft", t, Shape::Sphere, {-0.7f, 1.85f, -0.3f}, Vec3(1.05f), Look{puff, {}, 8});
    Part(world, "PuffTop", t, Shape::Sphere, {0.15f, 2.75f, 0.1f}, Vec3(1.0f), Look{crown, {}, 8});
    // Placed by hand around the surface of the crown. The first is 0.6, 0.2 and 0.75 from its
    // centre, which gives 0.36 + 0.05 + 0.56 = 0.97 where 1 is the surface, so about half of it
    // shows. If the crown changes, these must move too.
    const Vec3 fruit[] = {{0.6f, 2.3f, 0.75f}, {-0.5f, 1.9f, 0.8f}, {0.45f, 2.75f, -0.6f}, {-0.75f, 2.45f, 0.35f}};
    for (int i = 0; i < 4; ++i)
      Part(world, (blossom ? "Flower" : "Apple") + std::to_string(i), t, Shape::Sphere, fruit[i], Vec3(0.2f),
           Detail(blossom ? palette::kWhite : kApple));
    return tree;
  });
}

Template PineTreeModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& tree = world.create("PineTree");
    Node* t = &tree.node();
    Part(world, "Trunk", t, Shape::Cylinder, {0.0f, 0.4f, 0.0f}, {0.32f, 0.8f, 0.32f}, Look{kWood, {}, 7});
    // The cones span 0.65 to 2.15, 1.55 to 2.85 and 2.4 to 3.4. Each starts well inside the one
    // below, which hides its flat base.
    Part(world, "ConeLow", t, Shape::Cone, {0.0f, 1.4f, 0.0f}, {2.0f, 1.5f, 2.0f}, Look{kPine, {}, 8});
    Part(world, "ConeMiddle", t, Shape::Cone, {0.0f, 2.2f, 0.0f}, {1.5f, 1.3f, 1.5f}, Look{kPineMid, {}, 8});
    Part(world, "ConeTop", t, Shape::Cone, {0.0f, 2.9f, 0.0f}, {1.0f, 1.0f, 1.0f}, Look{kPineTop, {}, 8});
    return tree;
  });
}

// --- street furniture -----------------------------------------------------------------------------

Template FenceModel(float length) {
  return Template([length](World& world) -> SceneObject& {
    // Flat-topped pickets: a pointed top per picket doubled the fence's draws for a detail
    // nobody sees from the camera.
    SceneObject& fence = world.create("Fence");
    Node* f = &fence.node();
    // The rails lie behind the pickets and sink 0.005 into them, so they look nailed on from
    // behind.
    for (float y : {0.3f, 0.62f})
      Part(world, y < 0.5f ? "RailLow" : "RailHigh", f, Shape::Box, {0.0f, y, -0.05f}, {length, 0.1f, 0.05f},
           Look{kPicket});
    // About one picket per 1.25, rounded: a length of 5 gives 5 and a length of 4 gives 4. The
    // minimum of two keeps a short fence closed at both ends and the division below from being by
    // zero.
    const int pickets = std::max(2, static_cast<int>(std::lround(length / 1.25f)) + 1);
    for (int i = 0; i < pickets; ++i) {
      // Spreads the pickets evenly with the first and last centred on the ends, so for length 4
      // they stand at -2, -0.67, 0.67 and 2. The outer two reach 0.07 past the given length.
      const float x = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(pickets - 1);
      Part(world, "Picket" + std::to_string(i), f, Shape::Box, {x, 0.45f, 0.0f}, {0.14f, 0.9f, 0.06f}, Detail(kPicket));
    }
    return fence;
  });
}

Template HedgeModel(float length) {
  return Template([length](World& world) -> SceneObject& {
    SceneObject& hedge = world.create("Hedge");
    Part(world, "Bush", &hedge.node(), Shape::Box, {0.0f, 0.55f, 0.0f}, {length, 1.1f, 1.2f}, Look{kHedge});
    // A lighter slab on top, set in by 0.05 at the ends and 0.125 at the sides. The length must be
    // more than 0.1 for it to keep a positive size.
    Part(world, "Top", &hedge.node(), Shape::Box, {0.0f, 1.2f, 0.0f}, {length - 0.1f, 0.2f, 0.95f}, Look{kHedgeTop});
    return hedge;
  });
}

Template LampPostModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& lamp = world.create("LampPost");
    Node* l = &lamp.node();
    Part(world, "Base", l, Shape::Cylinder, {0.0f, 0.125f, 0.0f}, {0.38f, 0.25f, 0.38f}, Look{kLampPole, {}, 10});
    Part(world, "Pole", l, Shape::Cylinder, {0.0f, 1.6f, 0.0f}, {0.13f, 2.9f, 0.13f}, Look{kLampPole, {}, 8});
    // Written out in place of Detail because it needs 12 segments to look round, yet no shadow. It
    // is a bright colour on a ball; no light is created here.
    Part(world, "Globe", l, Shape::Sphere, {0.0f, 3.25f, 0.0f}, Vec3(0.5f), Look{kLampGlow, {}, 12, false});
    Part(world, "Hat", l, Shape::Cone, {0.0f, 3.56f, 0.0f}, {0.56f, 0.26f, 0.56f}, Look{kLampPole, {}, 10});
    Part(world, "Knob", l, Shape::Sphere, {0.0f, 3.72f, 0.0f}, Vec3(0.1f), Detail(kLampPole));
    return lamp;
  });
}

Template BenchModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& bench = world.create("Bench");
    Node* b = &bench.node();
    Part(world, "Seat", b, Shape::Box, {0.0f, 0.45f, 0.0f}, {1.6f, 0.08f, 0.5f}, Look{kWoodLight});
    // The back stands at -z, so a person sitting here faces +z.
    Part(world, "Back", b, Shape::Box, {0.0f, 0.74f, -0.22f}, {1.6f, 0.32f, 0.07f}, Look{kWoodLight});
    for (int side : {-1, 1})
      Part(world, side < 0 ? "LegsLeft" : "LegsRight", b, Shape::Box, {0.68f * side, 0.23f, -0.02f}, {0.09f, 0.46f, 0.44f},
           Look{kLampPole});
    return bench;
  });
}

Template FlowerBedModel(float diameter) {
  return Template([diameter](World& world) -> SceneObject& {
    SceneObject& bed = world.create("FlowerBed");
    Node* b = &bed.node();
    Part(world, "Rim", b, Shape::Cylinder, {0.0f, 0.18f, 0.0f}, {diameter, 0.36f, diameter}, Look{kStone, {}, 20});
    // Its top is at 0.375, just over the rim's 0.36, and being 0.3 narrower it leaves a stone ring
    // 0.15 wide. With equal tops the two would flicker.
    Part(world, "Soil", b, Shape::Cylinder, {0.0f, 0.19f, 0.0f}, {diameter - 0.3f, 0.37f, diameter - 0.3f},
         Look{Rgb(0x8c5a3c), {}, 20, false});
    Part(world, "Bush", b, Shape::Sphere, {0.0f, 0.7f, 0.0f}, {diameter * 0.4f, 0.8f, diameter * 0.4f}, Look{kLeaf});
    const Color blooms[] = {kPinkBow, palette::kYellow, palette::kRed, palette::kWhite, Rgb(0xc77dff), palette::kOrange};
    // Grows with the bed, rounded down, but never below six, one of each colour: a diameter of 2
    // gives 6 and a diameter of 4 gives 10.
    const int count = std::max(6, static_cast<int>(diameter * 2.5f));
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      // Keeps the ring of blooms on the soil: for a diameter of 4 it is 1.6, inside the soil's
      // 1.85. The bed must be wider than 0.8 for this to stay positive.
      const float r = diameter * 0.5f - 0.4f;
      Part(world, "Bloom" + std::to_string(i), b, Shape::Sphere, {r * std::cos(a), 0.47f, r * std::sin(a)}, Vec3(0.3f),
           Look{blooms[i % 6], {}, 8, false});
    }
    return bed;
  });
}

// --- the ground ------------------------------------------------------------------------------------

Template GroundModel(float diameter) {
  return Template([diameter](World& world) -> SceneObject& {
    SceneObject& ground = world.create("Grass");
    Model& grass = ground.add<Model>();
    grass.shape = Shape::Disc;
    grass.size = Vec3(diameter, 1.0f, diameter);
    grass.color = kGrass;
    // Far more segments than the small parts use, because on a disc this wide the corners of the
    // rim would be easy to see.
    grass.segments = 48;
    grass.castsShadow = false;
    return ground;
  });
}

namespace {

// A flat slab whose Model sits on its root (the root is placed at half its thickness).
SceneObject& Slab(World& world, std::string name, Shape shape, Vec3 size, Color color, int segments = 8) {
  // The Model is centred on the root, so the slab must be placed half its thickness up: 0.02 for
  // the road. Parts hung from it are measured from the middle of the slab, not from the ground.
  SceneObject& slab = world.create(std::move(name));
  Model& model = slab.add<Model>();
  model.shape = shape;
  model.size = size;
  model.color = color;
  model.segments = segments;
  model.castsShadow = false;
  return slab;
}

}  // namespace

Template RoadModel(float length, float width) {
  return Template([length, width](World& world) -> SceneObject& {
    SceneObject& road = Slab(world, "Road", Shape::Box, {length, 0.04f, width}, kAsphalt);
    Node* r = &road.node();
    // Set in by half its own width, so the kerb's outer edge is flush with the road's. Its top is
    // 0.035 above the slab's middle against the road's 0.02.
    for (int side : {-1, 1})
      Part(world, side < 0 ? "KerbSouth" : "KerbNorth", r, Shape::Box, {0.0f, 0.01f, (width * 0.5f - 0.15f) * side},
           {length, 0.05f, 0.3f}, Detail(kKerb));
    // One dash per full 3 units, starting 1.5 from the -x end. A length of 12 gives -4.5, -1.5,
    // 1.5 and 4.5; a length of 10 gives three and leaves an extra unit bare at the +x end. Below 3
    // there are none.
    const int dashes = static_cast<int>(length / 3.0f);
    for (int i = 0; i < dashes; ++i)
      Part(world, "Dash" + std::to_string(i), r, Shape::Box,
           {-length * 0.5f + 1.5f + 3.0f * static_cast<float>(i), 0.005f, 0.0f}, {1.4f, 0.04f, 0.2f},
           Detail(palette::kWhite));
    return road;
  });
}

Template PathModel(float length, float width) {
  return Template([length, width](World& world) -> SceneObject& {
    return Slab(world, "Path", Shape::Box, {length, 0.03f, width}, kSand);
  });
}

// The thinnest slab. Placed at half their thickness, lawn, path, plaza and road have their tops at
// 0.02, 0.03, 0.035 and 0.04, so where they overlap the thicker one covers the other cleanly.
Template LawnModel(Vec2 size) {
  return Template([size](World& world) -> SceneObject& {
    return Slab(world, "Lawn", Shape::Box, {size.x, 0.02f, size.y}, kLawn);
  });
}

Template PlazaModel(float diameter) {
  return Template([diameter](World& world) -> SceneObject& {
    SceneObject& plaza = Slab(world, "Plaza", Shape::Cylinder, {diameter, 0.035f, diameter}, kPaving, 32);
    // The same thickness as the plaza but lifted by 0.002, just enough for the inner circle to
    // show on top.
    Part(world, "Ring", &plaza.node(), Shape::Cylinder, {0.0f, 0.002f, 0.0f}, {diameter * 0.72f, 0.035f, diameter * 0.72f},
         Look{kPavingInner, {}, 32, false});
    return plaza;
  });
}

Template PondModel(float diameter) {
  return Template([diameter](World& world) -> SceneObject& {
    SceneObject& pond = world.create("Pond");
    Node* p = &pond.node();
    Part(world, "Shore", p, Shape::Cylinder, {0.0f, 0.02f, 0.0f}, {diameter + 1.4f, 0.04f, diameter + 1.4f},
         Look{kSand, {}, 32, false});
    // The water's top is at 0.06, over the shore's 0.04, so the sand shows as a band 0.7 wide
    // around it. The lily pads at 0.065 and the duck's pivot at 0.06 depend on this height.
    Part(world, "Water", p, Shape::Cylinder, {0.0f, 0.035f, 0.0f}, {diameter, 0.05f, diameter}, Look{kWater, {}, 32, false});
    const float r = diameter * 0.5f;
    // Positions are fractions of the radius and spread with the pond, while heights and pad sizes
    // stay fixed.
    const Vec3 pads[] = {{-0.45f * r, 0.065f, 0.3f * r}, {-0.25f * r, 0.065f, 0.55f * r}, {0.5f * r, 0.065f, -0.35f * r}};
    for (int i = 0; i < 3; ++i)
      Part(world, "LilyPad" + std::to_string(i), p, Shape::Disc, pads[i], {0.9f, 1.0f, 0.9f}, Look{kPineMid, {}, 10, false});
    Part(world, "LilyFlower", p, Shape::Sphere, pads[0] + Vec3(0.1f, 0.08f, 0.0f), Vec3(0.22f), Detail(kPinkBow));
    // A duck paddling on the far side.
    SceneObject& duck = Pivot(world, "Duck", p, {0.2f * r, 0.06f, -0.15f * r}, {0.0f, 40.0f, 0.0f});
    Node* d = &duck.node();
    // Reaches 0.03 below its pivot, which is at the water's surface, so the duck sits in the water
    // and not on it.
    Part(world, "DuckBody", d, Shape::Sphere, {0.0f, 0.14f, 0.0f}, {0.5f, 0.34f, 0.7f}, Look{palette::kYellow});
    Part(world, "DuckHead", d, Shape::Sphere, {0.0f, 0.42f, 0.24f}, Vec3(0.3f), Look{palette::kYellow});
    // The quarter turn about x points the cone's tip forward, along the duck's +z.
    Part(world, "DuckBeak", d, Shape::Cone, {0.0f, 0.4f, 0.42f}, {0.12f, 0.16f, 0.08f},
         Detail(palette::kOrange, {90.0f, 0.0f, 0.0f}));
    for (int side : {-1, 1})
      Part(world, side < 0 ? "DuckEyeLeft" : "DuckEyeRight", d, Shape::Sphere, {0.09f * side, 0.48f, 0.35f}, Vec3(0.05f),
           Detail(palette::kInk));
    // The radius plus a fixed step puts the rocks on the sand: with r = 3 their centres are about
    // 0.35 to 0.47 past the water's edge, inside the shore's 0.7.
    const Vec3 rocks[] = {{r + 0.3f, 0.12f, 0.2f * r}, {-0.3f * r, 0.12f, -(r + 0.35f)}, {-(r + 0.25f), 0.12f, -0.3f * r}};
    for (int i = 0; i < 3; ++i)
      Part(world, "Rock" + std::to_string(i), p, Shape::Sphere, rocks[i], {0.7f, 0.3f, 0.55f}, Look{Rgb(0xb8bcc8), {}, 7});
    return pond;
  });
}

}  // namespace sv
