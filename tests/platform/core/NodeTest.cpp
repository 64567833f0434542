/*
 * Checks the geometry and the tree of scene nodes: Euler angles, placement under a parent,
 * changing parents, child lookup and turning. The expected positions are worked out by hand from
 * simple parents, so a wrong order of scale, rotation and offset shows up at once.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace sv {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The size in degrees of the turn that leads from one rotation to the other.
float AngleBetween(Quat a, Quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST(Node, EulerAnglesRoundTripAndName) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 0}, {45, 180, 270}, {89, 10, 5}, {300, 1, 359}};
  for (Vec3 degrees : cases) {
    const Quat rotation = RotationFromEuler(degrees);
    // Compares rotations, not angles, because different Euler triples can describe the same
    // rotation.
    EXPECT_LT(AngleBetween(RotationFromEuler(EulerFromRotation(rotation)), rotation), 0.01f)
        << degrees.x << " " << degrees.y << " " << degrees.z;
  }
  // The y angle is the heading: 90 degrees turns forward (+z) to +x.
  ExpectNear(RotationFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  // Headings come back between 0 and 360: 250 stays 250 and does not turn into -110.
  ExpectNear(EulerFromRotation(RotationFromEuler({0, 250, 0})), {0, 250, 0}, 1e-3f);
}

TEST(Node, WorldAndLocalPlacementUnderARotatedScaledParent) {
  World world;
  SceneObject& parent = world.create("Parent");
  parent.node().setPosition({10, 0, 0});
  parent.node().setEulerAngles({0, 90, 0});
  parent.node().setLocalScale({2, 2, 2});
  SceneObject& child = world.create("Child", &parent.node());
  child.node().setLocalPosition({0, 0, 1});
  // The child's 1 along z is doubled by the scale and turned to +x by the parent's heading: 10 + 2
  // = 12.
  ExpectNear(child.node().position(), {12, 0, 0});
  ExpectNear(child.node().forward(), {1, 0, 0});
  ExpectNear(child.node().lossyScale(), {2, 2, 2});

  child.node().setPosition({10, 4, 0});
  ExpectNear(child.node().position(), {10, 4, 0});
  // The world offset from the parent is 4 up; divided by the scale of 2 it is 2 locally.
  ExpectNear(child.node().localPosition(), {0, 2, 0});

  // Re-parenting keeps the world placement unless asked otherwise.
  SceneObject& other = world.create("Other");
  child.node().setParent(&other.node());
  ExpectNear(child.node().position(), {10, 4, 0});
  ExpectNear(child.node().forward(), {1, 0, 0});
  // The new parent has scale 1, so the child's own scale takes over the 2 it used to inherit.
  ExpectNear(child.node().localScale(), {2, 2, 2});
}

TEST(Node, ChildrenByIndexAndNameAndNoLoops) {
  World world;
  SceneObject& root = world.create("Root");
  SceneObject& a = world.create("A", &root.node());
  SceneObject& b = world.create("B", &root.node());
  EXPECT_EQ(root.node().childCount(), 2);
  EXPECT_EQ(root.node().child(1), &b.node());
  // An index past the end gives null, not an error.
  EXPECT_EQ(root.node().child(2), nullptr);
  EXPECT_EQ(root.node().find("A"), &a.node());
  EXPECT_EQ(root.node().find("Nope"), nullptr);
  root.node().setParent(&a.node());  // would make a loop: refused
  EXPECT_EQ(root.node().parent(), nullptr);
}

TEST(Node, RotateAboutOwnAxesAndWorldAxis) {
  World world;
  SceneObject& camera = world.create("Camera");
  camera.node().setEulerAngles({30, 0, 0});
  camera.node().rotate({0, 10, 0});  // about its own (tilted) vertical axis
  // A turn about its own vertical axis leaves that axis where it was; a turn about the world's
  // would swing it round.
  ExpectNear(camera.node().up(), RotationFromEuler({30, 0, 0}) * Vec3(0, 1, 0));
  SceneObject& coin = world.create("Coin");
  coin.node().rotateAboutWorldAxis({0, 1, 0}, 20);
  EXPECT_NEAR(coin.node().eulerAngles().y, 20, 1e-3f);
}

}  // namespace
}  // namespace sv
