#include "scenes/models/BuildModels.h"

#include <string>

#include "platform/core/Model.h"
#include "scenes/Palette.h"
#include "scenes/models/ModelParts.h"

namespace sv {
namespace {

// Colours of the plot's builds: bright and warm, like the interface.
constexpr Color kCottageWall = Rgb(0xf1dfc0);
constexpr Color kCottageRoof = Rgb(0xb5653f);
constexpr Color kHouseWall = Rgb(0xffd98a);
constexpr Color kRoofRed = Rgb(0xef5b5b);
constexpr Color kRoofRidge = Rgb(0xc23b3b);
constexpr Color kBrick = Rgb(0xb5653f);
constexpr Color kCarRed = Rgb(0xef5b5b);
constexpr Color kTyre = Rgb(0x2b2d42);
constexpr Color kSilver = Rgb(0xe3e6ee);
constexpr Color kLamp = Rgb(0xffe066);
constexpr Color kCatOrange = Rgb(0xff9f43);
constexpr Color kCatCream = Rgb(0xffe0b8);
constexpr Color kPink = Rgb(0xff8fab);
constexpr Color kDogTan = Rgb(0xd9a066);
constexpr Color kDogLight = Rgb(0xf3d2a2);
constexpr Color kDogEar = Rgb(0x8c5a3c);

using models::Detail;
using models::Look;
using namespace models::colours;

// One part: a child object of `parent` with a single Model, centred at `position`.
Model& Part(World& world, std::string name, SceneObject& parent, Shape shape, Vec3 position, Vec3 size, Look look) {
  return models::Part(world, std::move(name), &parent.node(), shape, position, size, look);
}

// A gable roof of two ramps back to back with its ridge along x, sitting on walls `wallTop`
// high; `width` and `depth` include the overhang.
void GableRoof(World& world, SceneObject& house, float wallTop, float width, float depth, float height, Color color) {
  const Vec3 ramp(width, height, depth * 0.5f);
  const float y = wallTop + height * 0.5f;
  Part(world, "RoofFront", house, Shape::Wedge, {0.0f, y, depth * 0.25f}, ramp, Look{color});
  Part(world, "RoofBack", house, Shape::Wedge, {0.0f, y, -depth * 0.25f}, ramp, Look{color, {0.0f, 180.0f, 0.0f}});
}

// A window on the front wall: glass in a white frame, and a flower box under it when asked.
void FrontWindow(World& world, SceneObject& house, std::string name, Vec3 center, float side, bool flowers) {
  Part(world, name + "Frame", house, Shape::Box, center - Vec3(0, 0, 0.01f), {side + 0.16f, side + 0.16f, 0.05f},
       Detail(palette::kWhite));
  Part(world, name, house, Shape::Box, center + Vec3(0, 0, 0.02f), {side, side, 0.05f}, Detail(kGlass));
  if (!flowers) return;
  const Vec3 box = center + Vec3(0.0f, -side * 0.5f - 0.16f, 0.1f);
  Part(world, name + "FlowerBox", house, Shape::Box, box, {side + 0.2f, 0.2f, 0.22f}, Detail(kWood));
  const Color blooms[] = {kPink, palette::kYellow, Rgb(0xc77dff)};
  for (int i = 0; i < 3; ++i)
    Part(world, name + "Flower" + std::to_string(i), house, Shape::Sphere,
         box + Vec3(-side * 0.3f + side * 0.3f * static_cast<float>(i), 0.16f, 0.0f), Vec3(0.16f), Detail(blooms[i]));
}

}  // namespace

Template StartingHouseModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& house = world.create("StartingHouse");
    constexpr float kWidth = 2.6f, kWall = 1.9f, kDepth = 2.2f;
    Part(world, "Walls", house, Shape::Box, {0.0f, kWall * 0.5f, 0.0f}, {kWidth, kWall, kDepth}, Look{kCottageWall});
    GableRoof(world, house, kWall, kWidth + 0.3f, kDepth + 0.3f, 0.95f, kCottageRoof);
    const float front = kDepth * 0.5f;
    Part(world, "Door", house, Shape::Box, {-0.45f, 0.55f, front + 0.03f}, {0.6f, 1.1f, 0.06f}, Detail(kWood));
    Part(world, "Window", house, Shape::Box, {0.6f, 1.15f, front + 0.03f}, {0.55f, 0.5f, 0.06f}, Detail(kGlass));
    return house;
  });
}

Template NewHouseModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& house = world.create("NewHouse");
    constexpr float kWidth = 4.4f, kWall = 3.2f, kDepth = 3.6f, kRoof = 1.6f;
    const float front = kDepth * 0.5f;
    Part(world, "Walls", house, Shape::Box, {0.0f, kWall * 0.5f, 0.0f}, {kWidth, kWall, kDepth}, Look{kHouseWall});
    GableRoof(world, house, kWall, kWidth + 0.5f, kDepth + 0.5f, kRoof, kRoofRed);
    Part(world, "RoofRidge", house, Shape::Box, {0.0f, kWall + kRoof, 0.0f}, {kWidth + 0.55f, 0.14f, 0.26f},
         Look{kRoofRidge});
    // On the back slope, standing clear of the ridge.
    Part(world, "Chimney", house, Shape::Box, {1.3f, 4.35f, -0.7f}, {0.5f, 1.5f, 0.5f}, Look{kBrick});
    Part(world, "ChimneyTop", house, Shape::Box, {1.3f, 5.16f, -0.7f}, {0.64f, 0.14f, 0.64f}, Look{kStone});

    Part(world, "Step", house, Shape::Box, {0.0f, 0.1f, front + 0.25f}, {1.5f, 0.2f, 0.5f}, Look{kStone});
    Part(world, "DoorFrame", house, Shape::Box, {0.0f, 1.08f, front + 0.02f}, {1.12f, 1.78f, 0.05f},
         Detail(palette::kWhite));
    Part(world, "Door", house, Shape::Box, {0.0f, 1.0f, front + 0.05f}, {0.9f, 1.6f, 0.06f}, Detail(palette::kBlue));
    Part(world, "DoorKnob", house, Shape::Sphere, {0.3f, 1.0f, front + 0.1f}, Vec3(0.12f), Detail(palette::kYellow));

    FrontWindow(world, house, "WindowLeft", {-1.45f, 1.35f, front}, 0.8f, true);
    FrontWindow(world, house, "WindowRight", {1.45f, 1.35f, front}, 0.8f, true);
    FrontWindow(world, house, "WindowUpLeft", {-1.1f, 2.55f, front}, 0.65f, false);
    FrontWindow(world, house, "WindowUpRight", {1.1f, 2.55f, front}, 0.65f, false);
    for (float side : {-1.0f, 1.0f}) {
      const std::string name = side < 0 ? "WindowSideLeft" : "WindowSideRight";
      const float x = side * (kWidth * 0.5f + 0.02f);
      Part(world, name + "Frame", house, Shape::Box, {x, 1.6f, 0.0f}, {0.05f, 0.96f, 0.96f}, Detail(palette::kWhite));
      Part(world, name, house, Shape::Box, {x + side * 0.02f, 1.6f, 0.0f}, {0.05f, 0.8f, 0.8f}, Detail(kGlass));
    }
    return house;
  });
}

Template CarModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& car = world.create("Car");
    Part(world, "Body", car, Shape::Box, {0.0f, 0.5f, 0.0f}, {1.3f, 0.5f, 2.3f}, Look{kCarRed});
    Part(world, "Cabin", car, Shape::Box, {0.0f, 1.02f, -0.15f}, {1.1f, 0.55f, 1.2f}, Look{kCarRed});
    Part(world, "Windshield", car, Shape::Box, {0.0f, 1.03f, 0.46f}, {0.95f, 0.42f, 0.04f}, Detail(kGlass));
    Part(world, "RearWindow", car, Shape::Box, {0.0f, 1.03f, -0.76f}, {0.95f, 0.42f, 0.04f}, Detail(kGlass));
    for (float side : {-1.0f, 1.0f}) {
      const std::string name = side < 0 ? "Left" : "Right";
      Part(world, "Window" + name, car, Shape::Box, {side * 0.56f, 1.03f, -0.15f}, {0.04f, 0.4f, 0.95f},
           Detail(kGlass));
      Part(world, "Headlight" + name, car, Shape::Sphere, {side * 0.4f, 0.58f, 1.15f}, {0.22f, 0.22f, 0.08f},
           Detail(kLamp));
      Part(world, "TailLight" + name, car, Shape::Box, {side * 0.45f, 0.6f, -1.16f}, {0.22f, 0.12f, 0.04f},
           Detail(palette::kOrange));
      for (float end : {-1.0f, 1.0f}) {
        const std::string wheel = "Wheel" + name + (end < 0 ? "Back" : "Front");
        // Cylinders stand on y; turned a quarter round z their axle runs along x.
        Part(world, wheel, car, Shape::Cylinder, {side * 0.62f, 0.275f, end * 0.72f}, {0.55f, 0.3f, 0.55f},
             Look{kTyre, {0.0f, 0.0f, 90.0f}, 12, true});
        Part(world, wheel + "Cap", car, Shape::Cylinder, {side * 0.63f, 0.275f, end * 0.72f}, {0.26f, 0.32f, 0.26f},
             Detail(kSilver, {0.0f, 0.0f, 90.0f}));
      }
    }
    Part(world, "BumperFront", car, Shape::Box, {0.0f, 0.33f, 1.18f}, {1.36f, 0.16f, 0.14f}, Look{kSilver});
    Part(world, "BumperBack", car, Shape::Box, {0.0f, 0.33f, -1.18f}, {1.36f, 0.16f, 0.14f}, Look{kSilver});
    return car;
  });
}

Template CatModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& cat = world.create("Cat");
    // Capsules stand on y; a quarter turn round x lays the body along z.
    Part(world, "Body", cat, Shape::Capsule, {0.0f, 0.33f, 0.0f}, {0.3f, 0.62f, 0.3f},
         Look{kCatOrange, {90.0f, 0.0f, 0.0f}});
    for (float x : {-0.09f, 0.09f})
      for (float z : {-0.18f, 0.18f})
        Part(world, std::string("Leg") + (x < 0 ? "Left" : "Right") + (z < 0 ? "Back" : "Front"), cat,
             Shape::Cylinder, {x, 0.1f, z}, {0.09f, 0.2f, 0.09f}, Look{kCatOrange, Vec3(0.0f), 8});
    Part(world, "Head", cat, Shape::Sphere, {0.0f, 0.52f, 0.33f}, {0.32f, 0.3f, 0.3f}, Look{kCatOrange});
    Part(world, "Muzzle", cat, Shape::Sphere, {0.0f, 0.47f, 0.46f}, {0.14f, 0.09f, 0.06f}, Detail(kCatCream));
    Part(world, "Nose", cat, Shape::Sphere, {0.0f, 0.5f, 0.49f}, Vec3(0.045f), Detail(kPink));
    for (float x : {-0.07f, 0.07f}) {
      const std::string side = x < 0 ? "Left" : "Right";
      Part(world, "Eye" + side, cat, Shape::Sphere, {x, 0.56f, 0.47f}, {0.05f, 0.065f, 0.03f}, Detail(palette::kInk));
      Part(world, "Ear" + side, cat, Shape::Cone, {x * 1.3f, 0.7f, 0.33f}, {0.1f, 0.13f, 0.08f},
           Look{kCatOrange, Vec3(0.0f), 6});
    }
    // Leaning back from its root, tip up.
    Part(world, "Tail", cat, Shape::Capsule, {0.0f, 0.55f, -0.36f}, {0.07f, 0.42f, 0.07f},
         Look{kCatOrange, {-25.0f, 0.0f, 0.0f}, 8});
    return cat;
  });
}

Template DogModel() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& dog = world.create("Dog");
    Part(world, "Body", dog, Shape::Capsule, {0.0f, 0.45f, 0.0f}, {0.4f, 0.85f, 0.4f},
         Look{kDogTan, {90.0f, 0.0f, 0.0f}});
    for (float x : {-0.12f, 0.12f})
      for (float z : {-0.26f, 0.26f})
        Part(world, std::string("Leg") + (x < 0 ? "Left" : "Right") + (z < 0 ? "Back" : "Front"), dog,
             Shape::Cylinder, {x, 0.15f, z}, {0.13f, 0.3f, 0.13f}, Look{kDogTan, Vec3(0.0f), 8});
    Part(world, "Collar", dog, Shape::Cylinder, {0.0f, 0.64f, 0.3f}, {0.3f, 0.07f, 0.3f},
         Look{palette::kRed, {70.0f, 0.0f, 0.0f}, 10, false});
    Part(world, "Head", dog, Shape::Sphere, {0.0f, 0.78f, 0.42f}, {0.42f, 0.4f, 0.4f}, Look{kDogTan});
    Part(world, "Snout", dog, Shape::Sphere, {0.0f, 0.72f, 0.62f}, {0.22f, 0.18f, 0.22f}, Look{kDogLight});
    Part(world, "Nose", dog, Shape::Sphere, {0.0f, 0.76f, 0.73f}, Vec3(0.09f), Detail(palette::kInk));
    for (float x : {-1.0f, 1.0f}) {
      const std::string side = x < 0 ? "Left" : "Right";
      Part(world, "Eye" + side, dog, Shape::Sphere, {x * 0.1f, 0.86f, 0.6f}, {0.06f, 0.07f, 0.04f},
           Detail(palette::kInk));
      // Floppy: hanging by the cheeks, splayed a little outward.
      Part(world, "Ear" + side, dog, Shape::Capsule, {x * 0.22f, 0.74f, 0.4f}, {0.1f, 0.28f, 0.16f},
           Look{kDogEar, {0.0f, 0.0f, x * 15.0f}, 8});
    }
    Part(world, "Tail", dog, Shape::Capsule, {0.0f, 0.72f, -0.45f}, {0.08f, 0.35f, 0.08f},
         Look{kDogTan, {-35.0f, 0.0f, 0.0f}, 8});
    return dog;
  });
}

Template TreeKind1Model() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& tree = world.create("Tree_1");
    Part(world, "Trunk", tree, Shape::Cylinder, {0.0f, 0.65f, 0.0f}, {0.36f, 1.3f, 0.36f}, Look{kWood, Vec3(0.0f), 7});
    Part(world, "Crown", tree, Shape::Sphere, {0.0f, 2.1f, 0.0f}, {2.0f, 1.8f, 2.0f}, Look{kLeaf});
    Part(world, "PuffRight", tree, Shape::Sphere, {0.8f, 1.75f, 0.2f}, Vec3(1.1f), Look{kLeafLight, Vec3(0.0f), 8});
    Part(world, "PuffLeft", tree, Shape::Sphere, {-0.7f, 1.85f, -0.3f}, Vec3(1.05f), Look{kLeafLight, Vec3(0.0f), 8});
    const Vec3 apples[] = {{0.6f, 2.3f, 0.75f}, {-0.5f, 1.9f, 0.8f}, {0.45f, 2.75f, -0.6f}, {-0.75f, 2.5f, 0.35f}};
    for (int i = 0; i < 4; ++i)
      Part(world, "Apple" + std::to_string(i), tree, Shape::Sphere, apples[i], Vec3(0.2f), Detail(kApple));
    return tree;
  });
}

Template TreeKind2Model() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& tree = world.create("Tree_2");
    Part(world, "Trunk", tree, Shape::Cylinder, {0.0f, 0.4f, 0.0f}, {0.32f, 0.8f, 0.32f}, Look{kWood, Vec3(0.0f), 7});
    Part(world, "ConeLow", tree, Shape::Cone, {0.0f, 1.4f, 0.0f}, {1.9f, 1.4f, 1.9f}, Look{kPine, Vec3(0.0f), 8});
    Part(world, "ConeMiddle", tree, Shape::Cone, {0.0f, 2.15f, 0.0f}, {1.45f, 1.2f, 1.45f},
         Look{kPineMid, Vec3(0.0f), 8});
    Part(world, "ConeTop", tree, Shape::Cone, {0.0f, 2.8f, 0.0f}, {1.0f, 1.0f, 1.0f}, Look{kPineTop, Vec3(0.0f), 8});
    return tree;
  });
}

}  // namespace sv
