/*
 * Checks the two spatial queries of the physics world, sphere overlap and raycast, against scenes
 * whose distances can be worked out by hand. Colliders are placed through the shared fixture, and
 * results are compared by object name, including their order. Many queries run with no frame after
 * the scene was built or changed, because they must see nodes and removals as they are at that
 * moment. Frames are advanced where a test needs the physics to step or removed objects to be let
 * go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace sv {
namespace {

using testing::kCarrierLayer;
using testing::kGroundLayer;
using testing::kObstacleLayer;
using testing::kPlayerLayer;

class QueryTest : public testing::PhysicsTest {
 protected:
  // Keeps the order of the query's result, so comparing names also checks the order in which
  // colliders are returned.
  std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> result;
    for (Collider* collider : colliders) result.push_back(collider->object().name());
    return result;
  }
  std::vector<std::string> overlap(Vec3 center, float radius, LayerMask mask) {
    return names(physics().overlapSphere(center, radius, mask));
  }
  using Names = std::vector<std::string>;
};

TEST_F(QueryTest, OverlapFindsWhatTouchesTheSphereOnTheMasksLayers) {
  // Surfaces at distance 0.95 and 1.05 from the origin, for a search radius of 1.
  collider("Near sphere", ColliderShape::Sphere(0.25f), Vec3(1.2f, 0.0f, 0.0f), kCarrierLayer);
  // 1.3 - 0.25 = 1.05, just out of reach; its near partner has 1.2 - 0.25 = 0.95.
  collider("Far sphere", ColliderShape::Sphere(0.25f), Vec3(0.0f, 0.0f, -1.3f), kCarrierLayer);
  // Box sizes are full edge lengths, so half of 0.5 comes off: 1.2 - 0.25 = 0.95.
  collider("Near box", ColliderShape::Box(Vec3(0.5f)), Vec3(0.0f, 1.2f, 0.0f), kCarrierLayer);
  collider("Far box", ColliderShape::Box(Vec3(0.5f)), Vec3(-1.3f, 0.0f, 0.0f), kCarrierLayer);
  // The capsule stands along y, so towards the origin only its radius counts: 1.2 - 0.25 = 0.95.
  collider("Near capsule", ColliderShape::Capsule(0.25f, 2.0f), Vec3(0.0f, 0.0f, 1.2f), kCarrierLayer);
  // The cylinder also stands along y, and here its flat top faces the origin: 1.45 - 0.5 = 0.95.
  collider("Near cylinder", ColliderShape::Cylinder(0.25f, 1.0f), Vec3(0.0f, -1.45f, 0.0f), kCarrierLayer);
  collider("Wall", ColliderShape::Box(Vec3(1.0f)), Vec3(0.5f, 0.0f, 0.5f), kObstacleLayer);
  collider("Pickup", ColliderShape::Sphere(0.3f), Vec3(-0.5f, 0.0f, 0.0f), kCarrierLayer, "Coin", true);
  collider("Ground", ColliderShape::Plane(), Vec3(0.0f, -5.0f, 0.0f), kGroundLayer);
  character(Vec3(0.0f));  // bodies are never query results

  // The pickup is a sensor and is still reported: overlap does not leave sensors out.
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)),
            (Names{"Near sphere", "Near box", "Near capsule", "Near cylinder", "Pickup"}));
  // The wall comes before the pickup because it was created earlier; layers do not group the
  // result.
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer) | LayerBit(kObstacleLayer)),
            (Names{"Near sphere", "Near box", "Near capsule", "Near cylinder", "Wall", "Pickup"}));
  // The character stands at the origin and its layer is in the mask, yet only the wall is found.
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kObstacleLayer) | LayerBit(kPlayerLayer)), (Names{"Wall"}));
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, kNoLayers), Names{});
  // The plane lies 5 below the centre: a radius of 4 misses it and 5.01 just reaches it.
  EXPECT_EQ(overlap(Vec3(0.0f), 4.0f, LayerBit(kGroundLayer)), Names{});
  EXPECT_EQ(overlap(Vec3(0.0f), 5.01f, LayerBit(kGroundLayer)), (Names{"Ground"}));
  // A negative radius finds nothing, even with every layer in the mask.
  EXPECT_EQ(overlap(Vec3(0.0f), -1.0f, kAllLayers), Names{});
}

TEST_F(QueryTest, OverlapOrderIsCreationOrderWhereverThingsStand) {
  // Neither the names nor the positions are sorted, so an order taken from either would differ
  // from the creation order.
  const char* order[] = {"E", "B", "D", "A", "C"};
  const float spots[] = {0.4f, -0.3f, 0.1f, 0.2f, -0.4f};
  std::vector<Collider*> made;
  for (int i = 0; i < 5; ++i)
    made.push_back(&collider(order[i], ColliderShape::Sphere(0.1f), Vec3(spots[i], spots[4 - i], 0.0f), kCarrierLayer));
  const Names expected(std::begin(order), std::end(order));
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)), expected);
  for (int round = 0; round < 3; ++round) {
    // Each round hands the x positions on by one place, so the spheres change their order in space
    // while all stay within the search radius.
    for (int i = 0; i < 5; ++i) made[i]->node().setPosition(Vec3(spots[(i + round) % 5], 0.0f, spots[i]));
    frames(1);
    EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)), expected);
  }
}

TEST_F(QueryTest, QueriesSeeNodesAsTheyStandNowMovedOrRescaled) {
  // Its surface starts at 3 - 0.25 = 2.75, beyond the radius of 1.
  Collider& pickup = collider("Pickup", ColliderShape::Sphere(0.25f), Vec3(3.0f, 0.0f, 0.0f), kCarrierLayer);
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)), Names{});
  pickup.node().setPosition(Vec3(1.2f, 0.0f, 0.0f));  // no step in between
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)), Names{"Pickup"});

  // 1.5 - 0.25 = 1.25 is out of reach again, so only the scaling below can bring it back in.
  pickup.node().setPosition(Vec3(1.5f, 0.0f, 0.0f));
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)), Names{});
  // The surface is now at 1.5 - 0.75 = 0.75. A sphere stays a sphere under uneven scale.
  pickup.node().setLocalScale(Vec3(3.0f, 1.0f, 1.0f));  // radius 0.75: the largest axis
  EXPECT_EQ(overlap(Vec3(0.0f), 1.0f, LayerBit(kCarrierLayer)), Names{"Pickup"});

  // Under a scaled, turned parent: a 1 x 1 x 4 box scaled by 2 reaches 4 along the parent's x.
  SceneObject& parent = world().create("Parent");
  // The quarter turn about y lays the beam's long side along the world's x. Its half length of 2
  // doubles to 4 there, while across, along z, it reaches only 1.
  parent.node().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  parent.node().setLocalScale(Vec3(2.0f));
  // The fixture's collider() takes no parent, so the beam is built here, with shape and layer set
  // before it joins the world.
  world().build([&] {
    SceneObject& object = world().create("Beam", &parent.node());
    Collider& beam = object.add<Collider>();
    beam.shape = ColliderShape::Box(Vec3(1.0f, 1.0f, 4.0f));
    beam.layer = kObstacleLayer;
  });
  EXPECT_EQ(overlap(Vec3(3.9f, 0.0f, 0.0f), 0.05f, LayerBit(kObstacleLayer)), Names{"Beam"});
  EXPECT_EQ(overlap(Vec3(0.0f, 0.0f, 3.9f), 0.05f, LayerBit(kObstacleLayer)), Names{});
}

TEST_F(QueryTest, RayFindsTheClosestHitOnTheMaskWithinItsLength) {
  collider("Near", ColliderShape::Box(Vec3(1.0f)), Vec3(5.0f, 0.0f, 0.0f), kObstacleLayer);  // face at 4.5
  collider("Far", ColliderShape::Box(Vec3(1.0f)), Vec3(10.0f, 0.0f, 0.0f), kObstacleLayer);  // face at 9.5
  collider("Other layer", ColliderShape::Box(Vec3(1.0f)), Vec3(3.0f, 0.0f, 0.0f), kCarrierLayer);
  collider("Ball", ColliderShape::Sphere(0.5f), Vec3(0.0f, 0.0f, 6.0f), kObstacleLayer);
  collider("Ground", ColliderShape::Plane(), Vec3(0.0f, -2.0f, 0.0f), kGroundLayer);
  // Stands between the origin and the ball, so the ray towards z must pass through it.
  character(Vec3(0.0f, 0.0f, 3.0f));
  const LayerMask obstacles = LayerBit(kObstacleLayer);

  // One ray from the origin. The point is compared only when a hit is expected.
  struct RayCase {
    std::string name;
    Vec3 direction;
    float maxLength;
    LayerMask mask;
    const char* hit;  // nullptr: nothing
    Vec3 point;
  };
  // The face at 4.5 lies between the lengths 4.4 and 4.6, which pins down the limit. A direction
  // of length 2 must not stretch the ray or halve the distance, and a zero direction or zero
  // length gives no hit.
  const RayCase cases[] = {
      {"closest of two, any direction length", Vec3(2.0f, 0.0f, 0.0f), 20.0f, obstacles, "Near", Vec3(4.5f, 0, 0)},
      {"layers outside the mask are passed", Vec3(1.0f, 0.0f, 0.0f), 20.0f, obstacles, "Near", Vec3(4.5f, 0, 0)},
      {"they stop it when in the mask", Vec3(1.0f, 0.0f, 0.0f), 20.0f, obstacles | LayerBit(kCarrierLayer),
       "Other layer", Vec3(2.5f, 0, 0)},
      {"too short", Vec3(1.0f, 0.0f, 0.0f), 4.4f, obstacles, nullptr, Vec3(0.0f)},
      {"just long enough", Vec3(1.0f, 0.0f, 0.0f), 4.6f, obstacles, "Near", Vec3(4.5f, 0, 0)},
      {"through a body to a sphere", Vec3(0.0f, 0.0f, 1.0f), 20.0f, obstacles | LayerBit(kPlayerLayer), "Ball",
       Vec3(0, 0, 5.5f)},
      {"down to the ground", Vec3(0.0f, -1.0f, 0.0f), 13.6f, LayerBit(kGroundLayer), "Ground", Vec3(0, -2.0f, 0)},
      {"nothing that way", Vec3(-1.0f, 0.0f, 0.0f), 20.0f, kAllLayers, nullptr, Vec3(0.0f)},
      {"no direction", Vec3(0.0f), 20.0f, kAllLayers, nullptr, Vec3(0.0f)},
      {"no length", Vec3(1.0f, 0.0f, 0.0f), 0.0f, kAllLayers, nullptr, Vec3(0.0f)},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RayHit> hit = physics().raycast(Vec3(0.0f), c.direction, c.maxLength, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      // There is no hit to look into, so the checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().name(), c.hit);
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.point.z, 1e-3f);
    // The rays start at the origin, so the distance equals the length of the expected point.
    EXPECT_NEAR(hit->distance, glm::length(c.point), 1e-3f);
  }
}

TEST_F(QueryTest, RemovedColliderIsGoneAtOnceAndFreedAtTheEndOfTheFrame) {
  Collider& near = collider("Near", ColliderShape::Box(Vec3(1.0f)), Vec3(2.0f, 0.0f, 0.0f), kObstacleLayer);
  collider("Far", ColliderShape::Box(Vec3(1.0f)), Vec3(4.0f, 0.0f, 0.0f), kObstacleLayer);
  collider("Coin", ColliderShape::Sphere(0.2f), Vec3(0.0f, 0.5f, 0.0f), kCarrierLayer, "Coin", true);
  frames(1);
  ASSERT_EQ(physics().bodyCount(), 3u);

  // Removal has two stages: queries skip the collider from now on, but its body stays until the
  // frame ends. The reference must not be used after that frame.
  near.object().remove();
  world().findObject("Coin")->remove();
  const LayerMask all = kAllLayers;
  EXPECT_EQ(overlap(Vec3(0.0f), 5.0f, all), (Names{"Far"}));
  const std::optional<RayHit> hit = physics().raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f, all);
  ASSERT_TRUE(hit.has_value());
  // The nearer box's face at 1.5 would have stopped the ray first; with it gone, the ray goes on
  // to the face at 3.5.
  EXPECT_EQ(hit->collider->object().name(), "Far");
  EXPECT_EQ(physics().bodyCount(), 3u) << "still held until the end of the frame";

  frames(1);
  EXPECT_EQ(physics().bodyCount(), 1u);
  EXPECT_EQ(overlap(Vec3(0.0f), 5.0f, all), (Names{"Far"}));

  // A collider removed on its own leaves its object in place.
  Collider& far = *world().findObject("Far")->get<Collider>();
  // The same two stages hold for a single component: out of the queries at once, out of the body
  // count after the next frame.
  far.remove();
  EXPECT_EQ(overlap(Vec3(0.0f), 5.0f, all), Names{});
  frames(1);
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_NE(world().findObject("Far"), nullptr);
}

}  // namespace
}  // namespace sv
