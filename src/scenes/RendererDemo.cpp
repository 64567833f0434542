/*
 * Fills a World with a fixed demo scene: a camera, flat ground with a path and a pond, houses,
 * trees, a figure and some loose props. BuildRendererDemo places everything in world space, while
 * the helpers for house, tree and character each create one parent object and hang their parts
 * under it, so part positions are relative to that parent and follow its place, turn or scale. All
 * the shapes pass through the local Part, which supplies the settings they share. The front of a
 * house or figure is its negative z side, where the camera stands.
 */
#include "scenes/RendererDemo.h"

#include "platform/core/Camera.h"
#include "platform/core/Model.h"
#include "scenes/models/ModelParts.h"

namespace sv {
namespace {


// Returns the scene object rather than the model, so callers that need other settings than the
// shared ones fetch the Model with get<Model>() and change it after creation.
SceneObject& Part(World& world, const char* name, Node* parent, Shape shape, Vec3 position, Vec3 size,
                  Color color, Vec3 euler = Vec3(0.0f)) {
  return models::Part(world, name, parent, shape, position, size, models::Look{color, euler, 12, true}).object();
}

void BuildHouse(World& world, Vec3 at, float heading) {
  SceneObject& house = world.create("House");
  house.node().setLocalPosition(at);
  house.node().setLocalEulerAngles(Vec3(0.0f, heading, 0.0f));
  Node* h = &house.node();
  // Positions are centres: 1.1 is half of the 2.2 height, so the walls stand on y = 0, and their
  // front face is at z = -1.3.
  Part(world, "Walls", h, Shape::Box, {0.0f, 1.1f, 0.0f}, {3.2f, 2.2f, 2.6f}, Rgb(0xfff1d0));
  // Two ramps back to back make the gable; they overhang the walls a little.
  Part(world, "RoofLeft", h, Shape::Wedge, {-0.9f, 2.75f, 0.0f}, {3.0f, 1.1f, 1.8f}, Rgb(0xe8574a),
       {0.0f, -90.0f, 0.0f});
  // The quarter turns swap the ramps' sides, so 3.0 runs along z and 1.8 along x. This half spans
  // x from 0 to 1.8 and meets the other at the ridge, passing the wall's edge at 1.6 by 0.2. Its
  // base, 2.75 - 0.55, is the wall top at 2.2.
  Part(world, "RoofRight", h, Shape::Wedge, {0.9f, 2.75f, 0.0f}, {3.0f, 1.1f, 1.8f}, Rgb(0xe8574a),
       {0.0f, 90.0f, 0.0f});
  // The door spans z from -1.36 to -1.28, so its face stands 0.06 in front of the wall instead of
  // sharing its depth. The windows stand out by 0.05.
  Part(world, "Door", h, Shape::Box, {0.0f, 0.6f, -1.32f}, {0.7f, 1.2f, 0.08f}, Rgb(0x8c5a3c));
  Part(world, "WindowLeft", h, Shape::Box, {-1.0f, 1.35f, -1.32f}, {0.6f, 0.6f, 0.06f}, Rgb(0x7fd0ff));
  Part(world, "WindowRight", h, Shape::Box, {1.0f, 1.35f, -1.32f}, {0.6f, 0.6f, 0.06f}, Rgb(0x7fd0ff));
  // The base, 3.0 - 0.45 = 2.55, is below the roof's slope at this spot, so no gap shows under it,
  // and the top at 3.45 clears the ridge at 3.3.
  Part(world, "Chimney", h, Shape::Box, {0.9f, 3.0f, 0.5f}, {0.4f, 0.9f, 0.4f}, Rgb(0xb5653f));
}

void BuildTree(World& world, Vec3 at, float scale) {
  SceneObject& tree = world.create("Tree");
  tree.node().setLocalPosition(at);
  tree.node().setLocalScale(Vec3(scale));
  Node* t = &tree.node();
  // The parts overlap to hide their joins: the trunk ends at 1.0 inside the lower cone, which
  // spans 0.75 to 2.25, and the upper cone begins at 1.7.
  Part(world, "Trunk", t, Shape::Cylinder, {0.0f, 0.5f, 0.0f}, {0.35f, 1.0f, 0.35f}, Rgb(0x9a6035)).get<Model>()->segments = 7;
  Part(world, "LeavesLow", t, Shape::Cone, {0.0f, 1.5f, 0.0f}, {1.8f, 1.5f, 1.8f}, Rgb(0x3fbf5a)).get<Model>()->segments = 8;
  Part(world, "LeavesHigh", t, Shape::Cone, {0.0f, 2.35f, 0.0f}, {1.3f, 1.3f, 1.3f}, Rgb(0x5ad26b)).get<Model>()->segments = 8;
}

void BuildCharacter(World& world, Vec3 at, float heading) {
  SceneObject& kid = world.create("Character");
  kid.node().setLocalPosition(at);
  kid.node().setLocalEulerAngles(Vec3(0.0f, heading, 0.0f));
  Node* k = &kid.node();
  Part(world, "Body", k, Shape::Sphere, {0.0f, 0.55f, 0.0f}, {0.95f, 0.9f, 0.95f}, Rgb(0xffb347));
  Part(world, "Head", k, Shape::Sphere, {0.0f, 1.35f, 0.0f}, {0.8f, 0.8f, 0.8f}, Rgb(0xffd9b3));
  // The eye's centre is about 0.396 from the head's centre, whose radius is 0.4, so roughly half
  // of the eye stands out of the face.
  Part(world, "EyeLeft", k, Shape::Sphere, {-0.15f, 1.42f, -0.36f}, {0.12f, 0.16f, 0.08f}, Rgb(0x2b2d42));
  Part(world, "EyeRight", k, Shape::Sphere, {0.15f, 1.42f, -0.36f}, {0.12f, 0.16f, 0.08f}, Rgb(0x2b2d42));
  Part(world, "Cap", k, Shape::Sphere, {0.0f, 1.6f, 0.02f}, {0.84f, 0.45f, 0.84f}, Rgb(0x4d9de0));
  Part(world, "ArmLeft", k, Shape::Capsule, {-0.55f, 0.65f, 0.0f}, {0.22f, 0.6f, 0.22f}, Rgb(0xffb347),
       {0.0f, 0.0f, -25.0f});
  Part(world, "ArmRight", k, Shape::Capsule, {0.55f, 0.65f, 0.0f}, {0.22f, 0.6f, 0.22f}, Rgb(0xffb347),
       {0.0f, 0.0f, 25.0f});
}

// A showcase of every shape under the default light, for looking at the renderer.
}  // namespace

void BuildRendererDemo(World& world) {
  SceneObject& camera = world.create("Camera");
  // Looking 35 degrees down from a height of 9, the middle of the view meets the ground about 12.9
  // units ahead, close to the origin and so among the props.
  camera.node().setLocalPosition({0.0f, 9.0f, -13.0f});
  camera.node().setLocalEulerAngles({35.0f, 0.0f, 0.0f});
  camera.add<Camera>();

  // Wide enough that its rim lies beyond the fog's end, so the land meets the sky softly.
  Model& ground = *Part(world, "Ground", nullptr, Shape::Disc, {0.0f, 0.0f, 10.0f}, {260.0f, 1.0f, 260.0f},
                        Rgb(0x8fd96a)).get<Model>();
  ground.segments = 48;
  ground.castsShadow = false;
  // Flat things lying on the ground cast no shadow worth its draw call.
  Model& path = *Part(world, "Path", nullptr, Shape::Box, {0.0f, 0.02f, -4.0f}, {1.6f, 0.04f, 12.0f}, Rgb(0xf2d8a0))
                     .get<Model>();
  path.castsShadow = false;
  // Lifted by 0.03 so that it does not share the ground's depth and flicker; the path gets the
  // same effect from its thickness, 0 to 0.04.
  Model& pond = *Part(world, "Pond", nullptr, Shape::Disc, {5.5f, 0.03f, -4.0f}, {3.0f, 1.0f, 2.2f}, Rgb(0x5cb8f0))
                     .get<Model>();
  pond.castsShadow = false;
  pond.segments = 16;

  BuildHouse(world, {-3.5f, 0.0f, 1.5f}, 0.0f);
  BuildHouse(world, {5.0f, 0.0f, 4.0f}, -20.0f);
  BuildTree(world, {3.2f, 0.0f, -0.5f}, 1.0f);
  BuildTree(world, {-7.5f, 0.0f, -1.0f}, 1.3f);
  BuildTree(world, {-1.5f, 0.0f, 7.0f}, 1.5f);
  BuildTree(world, {9.0f, 0.0f, 1.0f}, 1.2f);
  BuildCharacter(world, {1.1f, 0.0f, -3.5f}, 20.0f);

  Part(world, "Rock", nullptr, Shape::Sphere, {-2.8f, 0.15f, -4.2f}, {0.9f, 0.5f, 0.7f}, Rgb(0xb8bcc8)).get<Model>()->segments = 7;
  Part(world, "Ball", nullptr, Shape::Sphere, {2.4f, 0.3f, -5.2f}, {0.6f, 0.6f, 0.6f}, Rgb(0xef5b5b));
  Part(world, "Coin", nullptr, Shape::Cylinder, {-1.2f, 0.6f, -6.0f}, {0.6f, 0.1f, 0.6f}, Rgb(0xffc93c),
       {90.0f, 30.0f, 0.0f}).get<Model>()->segments = 14;
  // The board's lower edge is at 0.55 and the post below ends at 0.6, slightly further back, so
  // the board hides the post's end.
  Part(world, "Sign", nullptr, Shape::Box, {-1.8f, 0.9f, -2.2f}, {1.2f, 0.7f, 0.1f}, Rgb(0x9b5de5));
  Part(world, "Post", nullptr, Shape::Cylinder, {-1.8f, 0.3f, -2.15f}, {0.12f, 0.6f, 0.12f}, Rgb(0x9a6035));
}

}  // namespace sv
