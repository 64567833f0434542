/*
 * Checks how a capsule-shaped character falls, lands, walks, meets walls and follows its node.
 * Each test builds a scene through the shared fixture, runs it for a stretch of game time in 1/60
 * s frames and compares the node's position and the body's velocity with values worked out by
 * hand. Walking goes through the fixture's steering component, which sets the horizontal velocity
 * again on every physics step and leaves the vertical one to gravity. Tests driven by a table swap
 * in an empty world before each case, so references from one case must not be used in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/services/DebugLog.h"

namespace sv {
namespace {

using testing::ContactLog;
using testing::kCarrierLayer;
using testing::kObstacleLayer;
using testing::Walker;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The
// framework makes a new fixture, and so a new world, for each test.
class CharacterBodyTest : public testing::PhysicsTest {};

struct RestCase {
  std::string name;
  ColliderShape groundShape;
  Vec3 groundPosition;
  Vec3 groundScale;
  Vec3 center;         // the capsule's centre in the node's axes
  float restingNodeY;  // where the node ends when the capsule stands on the ground's top
};

// Planes, boxes whose top is at y = 0 by position or by scale, and a node at the feet.
TEST_F(CharacterBodyTest, FallsAndComesToRestOnTopOfTheGround) {
  // The capsule is 2 tall, so its centre rests 1 above the surface. The raised plane lies at 0.5,
  // which gives 0.5 + 1 = 1.5. With the centre moved 1 above the node, the node itself ends at 0.
  const RestCase cases[] = {
      {"plane", ColliderShape::Plane(), Vec3(0.0f), Vec3(1.0f), Vec3(0.0f), 1.0f},
      {"box", ColliderShape::Box(Vec3(20.0f, 2.0f, 20.0f)), Vec3(0.0f, -1.0f, 0.0f), Vec3(1.0f), Vec3(0.0f), 1.0f},
      {"scaled box", ColliderShape::Box(Vec3(1.0f)), Vec3(0.0f, -1.0f, 0.0f), Vec3(20.0f, 2.0f, 20.0f), Vec3(0.0f),
       1.0f},
      {"raised plane", ColliderShape::Plane(Vec3(0.0f, 1.0f, 0.0f), 0.5f), Vec3(0.0f), Vec3(1.0f), Vec3(0.0f), 1.5f},
      {"node at the feet", ColliderShape::Plane(), Vec3(0.0f), Vec3(1.0f), Vec3(0.0f, 1.0f, 0.0f), 0.0f},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    Collider& ground = collider("Ground", c.groundShape, c.groundPosition);
    // The scale is set after the collider has joined the world, so the scaled case also needs the
    // physics to pick up a later change. Its unit box becomes 2 high around y = -1, which puts the
    // top at 0.
    ground.node().setLocalScale(c.groundScale);
    // Starts 3 above the resting place, so the first check finds it still falling and the second
    // finds it landed.
    CharacterBody& body = character(Vec3(2.0f, c.restingNodeY + 3.0f, -1.0f), c.center);
    seconds(0.3f);
    EXPECT_LT(body.velocity().y, -1.0f) << "it falls";
    seconds(2.0f);
    const Vec3 at = body.node().position();
    EXPECT_NEAR(at.y, c.restingNodeY, 0.02f) << "on top, not sunk in";
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.z, -1.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
  }
}

TEST_F(CharacterBodyTest, WalksAtTheVelocityItIsGivenWithoutFriction) {
  ground();
  CharacterBody& body = character(Vec3(0.0f, 1.0f, 0.0f));
  seconds(0.5f);  // settle
  const Vec3 start = body.node().position();
  // Held for one second, this velocity should carry the body 2 along x and -1 along z. Ground
  // friction would show up as a shorter way or a lower speed.
  body.object().get<Walker>()->horizontal = Vec3(2.0f, 0.0f, -1.0f);
  seconds(1.0f);
  const Vec3 moved = body.node().position() - start;
  EXPECT_NEAR(moved.x, 2.0f, 0.05f);
  EXPECT_NEAR(moved.z, -1.0f, 0.05f);
  EXPECT_NEAR(moved.y, 0.0f, 0.02f);
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
}

// A wall on a layer of the body's mask stops it flat against its face; one on another layer,
// or a sensor, lets it through.
TEST_F(CharacterBodyTest, WallsOnItsMaskStopItOthersAndSensorsDoNot) {
  struct WallCase {
    std::string name;
    int layer;
    bool sensor;
    bool stops;
  };
  const WallCase cases[] = {
      {"solid wall on the mask", kObstacleLayer, false, true},
      {"wall on a layer outside the mask", kCarrierLayer, false, false},
      {"sensor wall on the mask", kObstacleLayer, true, false},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new world the walls of earlier cases would still stand in the path.
    restart();
    ground();
    // The wall's face is at x = 2.5; the capsule's radius is 0.5.
    collider("Wall", ColliderShape::Box(Vec3(1.0f, 4.0f, 4.0f)), Vec3(3.0f, 2.0f, 0.0f), c.layer, "Wall", c.sensor);
    CharacterBody& body = character(Vec3(0.0f, 1.0f, 0.0f));
    body.object().get<Walker>()->horizontal = Vec3(4.0f, 0.0f, 0.0f);
    seconds(2.0f);
    const float x = body.node().position().x;
    if (c.stops) {
      // The face at 2.5 less the radius of 0.5 leaves the centre at 2.0, although the walker keeps
      // pushing at 4 per second.
      EXPECT_NEAR(x, 2.0f, 0.03f);
      EXPECT_NEAR(body.node().position().y, 1.0f, 0.03f) << "pushed against the wall, it neither climbs nor sinks";
    } else {
      // Unhindered, 4 per second for 2 seconds reaches about 8, so passing 7 also shows that the
      // wall did not slow it.
      EXPECT_GT(x, 7.0f);
    }
  }
}

TEST_F(CharacterBodyTest, NodeMovedByCodeMovesTheBodyStandingStill) {
  ground();
  // High enough that it is still in the air, with a good fall speed, when the node is moved.
  CharacterBody& body = character(Vec3(0.0f, 10.0f, 0.0f));
  seconds(0.5f);
  ASSERT_LT(body.velocity().y, -3.0f);

  // As the game puts the character back on its plot: through the node, between steps.
  body.node().setPosition(Vec3(5.0f, 20.0f, 5.0f));
  frames(2);  // at least one step
  EXPECT_NEAR(body.node().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(body.node().position().z, 5.0f, 1e-4f);
  // At the old fall speed of over 3 per second, two frames would cost more than 3 * 2 / 60 = 0.1
  // of height.
  EXPECT_GT(body.node().position().y, 19.9f);
  EXPECT_GT(body.velocity().y, -0.5f) << "the fall speed did not come along";

  seconds(0.5f);
  // Takes effect at once: the velocity and the node are compared exactly, before another step
  // runs.
  body.teleport(Vec3(-3.0f, 4.0f, 0.0f));
  EXPECT_EQ(body.velocity(), Vec3(0.0f));
  EXPECT_EQ(body.node().position(), Vec3(-3.0f, 4.0f, 0.0f));
  seconds(3.0f);
  EXPECT_NEAR(body.node().position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(body.node().position().y, 1.0f, 0.02f);
}

TEST_F(CharacterBodyTest, TurningTheNodeKeepsTheBodyGoing) {
  ground();
  CharacterBody& body = character(Vec3(0.0f, 1.0f, 0.0f));
  seconds(0.5f);
  body.object().get<Walker>()->horizontal = Vec3(0.0f, 0.0f, 3.0f);
  seconds(0.5f);
  const Vec3 before = body.node().position();
  body.node().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // facing is the game's
  seconds(0.5f);
  // 3 per second for half a second is 1.5, still along the world's z: turning the node does not
  // turn the velocity.
  EXPECT_NEAR(body.node().position().z - before.z, 1.5f, 0.05f);
  EXPECT_NEAR(body.node().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(CharacterBodyTest, TimeScaleZeroStepsNothing) {
  ground();
  CharacterBody& body = character(Vec3(0.0f, 5.0f, 0.0f));
  ContactLog& log = *body.object().get<ContactLog>();
  // Lets it gain some speed first, so that the pause has a velocity to preserve.
  seconds(0.2f);
  const Vec3 at = body.node().position();
  const Vec3 velocity = body.velocity();
  world().setTimeScale(0.0f);
  seconds(3.0f);
  EXPECT_EQ(body.node().position(), at);
  EXPECT_EQ(body.velocity(), velocity);
  EXPECT_TRUE(log.contacts.empty());
  world().setTimeScale(1.0f);
  seconds(2.0f);
  EXPECT_NEAR(body.node().position().y, 1.0f, 0.02f);
  // The paused frames added no contact, and the landing after them counts as one touch.
  EXPECT_EQ(log.count("Ground"), 1);
}

TEST_F(CharacterBodyTest, LeavesTheSimulationWhileSwitchedOff) {
  ground();
  CharacterBody& body = character(Vec3(0.0f, 5.0f, 0.0f));
  // The ground and the character.
  EXPECT_EQ(physics().bodyCount(), 2u);
  body.setEnabled(false);
  EXPECT_EQ(physics().bodyCount(), 1u);
  body.setVelocity(Vec3(1.0f, 0.0f, 0.0f));  // ignored: there is no body
  EXPECT_EQ(body.velocity(), Vec3(0.0f));
  seconds(1.0f);
  EXPECT_EQ(body.node().position(), Vec3(0.0f, 5.0f, 0.0f)) << "nothing moves a switched-off body";
  body.setEnabled(true);
  seconds(2.0f);
  EXPECT_NEAR(body.node().position().y, 1.0f, 0.02f);
}

TEST_F(CharacterBodyTest, BadSceneValuesAreReportedAndReplaced) {
  // Must exist before the scene is built, since the messages are expected from the builds below.
  DebugLog::Capture log;
  ground();
  Collider& crate = collider("Crate", ColliderShape::Box(Vec3(1.0f)), Vec3(0.0f, 5.0f, 0.0f), 40);
  CharacterBody* made = nullptr;
  world().build([&] {
    // Built by hand because the fixture's character() sets a mass of 70. The bad mass is set
    // inside the build, so that it is already there when the body joins.
    SceneObject& object = world().create("Hero");
    made = &object.add<CharacterBody>();
    made->mass = 0.0f;  // Bullet would make a massless body a static one
    made->node().setPosition(Vec3(3.0f, 5.0f, 0.0f));
  });
  EXPECT_EQ(log.count("\"Crate\" is on layer 40"), 1u) << log.text();
  EXPECT_EQ(log.count("\"Hero\" has no positive mass"), 1u) << log.text();
  // Finding the crate through layer 0 shows which layer replaced the bad one.
  const std::vector<Collider*> found = physics().overlapSphere(Vec3(0.0f, 5.0f, 0.0f), 0.1f, LayerBit(0));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &crate);
  seconds(2.0f);
  EXPECT_NEAR(made->node().position().y, 1.0f, 0.02f) << "it still falls and lands";
}

}  // namespace
}  // namespace sv
