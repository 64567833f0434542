#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

namespace sv {
namespace {

using testing::ContactLog;
using testing::kGroundLayer;
using testing::kObstacleLayer;
using testing::Walker;

class ContactTest : public testing::PhysicsTest {
 protected:
  // Knee-deep water around the origin, on a layer the character meets.
  Collider& water(Vec3 at = Vec3(0.0f, 0.25f, 0.0f)) {
    return collider("Pond", ColliderShape::Box(Vec3(4.0f, 0.5f, 4.0f)), at, kObstacleLayer, "Water", true);
  }
};

// Puts the character back where it started when it touches water, as the game's contact handler
// does: by moving the node from inside the contact hook.
class BackToStartOnWater : public Component {
 public:
  Vec3 start{0.0f};
  int falls = 0;

 protected:
  void onContact(const Contact& contact) override {
    if (contact.otherTag != "Water") return;
    ++falls;
    node().setPosition(start);
  }
};

TEST_F(ContactTest, SensorReportsOncePerTouchWhileStandingInIt) {
  ground();
  Collider& pond = water();
  ContactLog& pondLog = pond.object().add<ContactLog>();
  CharacterBody& body = character(Vec3(0.0f, 3.0f, 0.0f));
  ContactLog& log = *body.object().get<ContactLog>();

  seconds(1.5f);
  EXPECT_NEAR(body.node().position().y, 1.0f, 0.02f) << "water stops nothing: it stands on the ground";
  EXPECT_EQ(log.count("Water"), 1);
  EXPECT_EQ(log.count("Ground"), 1);
  seconds(3.0f);
  EXPECT_EQ(log.count("Water"), 1) << "standing in it is one touch";
  EXPECT_EQ(log.count("Ground"), 1) << "resting on the ground is one touch";

  body.teleport(Vec3(10.0f, 1.0f, 0.0f));
  seconds(0.5f);
  EXPECT_EQ(log.count("Water"), 1);
  body.teleport(Vec3(0.5f, 1.0f, 0.5f));
  seconds(0.5f);
  EXPECT_EQ(log.count("Water"), 2) << "a new touch after leaving";

  // The pond heard of both touches too, with the character's tag, and nothing of the ground it
  // lies on: static colliders never meet each other.
  ASSERT_EQ(pondLog.contacts.size(), 2u);
  EXPECT_EQ(pondLog.count("Player"), 2);
  EXPECT_EQ(pondLog.contacts[0].otherName, "Player");
}

TEST_F(ContactTest, ReachEveryComponentWithTheOtherObjectsTagAndAPointBetweenThem) {
  ground();
  Collider& pond = water();
  CharacterBody& body = character(Vec3(0.0f, 3.0f, 0.0f));
  ContactLog& second = body.object().add<ContactLog>();
  seconds(1.5f);
  ContactLog& first = *body.object().get<ContactLog>();
  ASSERT_EQ(first.contacts.size(), 2u);
  ASSERT_EQ(second.contacts.size(), 2u);
  for (const ContactLog::Entry& contact : first.contacts) {
    const bool isWater = contact.tag == "Water";
    EXPECT_EQ(contact.otherName, isWater ? pond.object().name() : "Ground");
    EXPECT_NEAR(contact.point.x, 0.0f, 0.6f);
    EXPECT_NEAR(contact.point.z, 0.0f, 0.6f);
    EXPECT_GT(contact.point.y, -0.05f);
    EXPECT_LT(contact.point.y, isWater ? 2.1f : 0.05f);
  }
  EXPECT_EQ(second.count("Water"), 1);
  EXPECT_EQ(second.count("Ground"), 1);
}

TEST_F(ContactTest, WalkingIntoWaterTwiceSendsTheCharacterBackTwice) {
  ground();
  water(Vec3(5.0f, 0.25f, 0.0f));  // from x = 3
  CharacterBody& body = character(Vec3(0.0f, 1.0f, 0.0f));
  BackToStartOnWater& handler = body.object().add<BackToStartOnWater>();
  handler.start = Vec3(0.0f, 1.0f, 0.0f);
  Walker& walker = *body.object().get<Walker>();

  seconds(0.5f);
  walker.horizontal = Vec3(4.0f, 0.0f, 0.0f);
  seconds(1.0f);  // reaches the water after about 0.6 s
  EXPECT_EQ(handler.falls, 1);
  EXPECT_LT(body.node().position().x, 2.0f) << "back at the start and walking again";
  walker.horizontal = Vec3(0.0f);
  seconds(0.5f);
  EXPECT_EQ(handler.falls, 1) << "standing short of the water";

  walker.horizontal = Vec3(4.0f, 0.0f, 0.0f);
  seconds(0.5f);  // from about x = 1.5 it is in within 0.3 s, and back short of it again
  EXPECT_EQ(handler.falls, 2);
  EXPECT_LT(body.node().position().x, 2.0f);
}

TEST_F(ContactTest, ObjectsBeingRemovedReportNothing) {
  ground();
  Collider& pond = water();
  CharacterBody& body = character(Vec3(0.0f, 1.0f, 3.0f));
  ContactLog& log = *body.object().get<ContactLog>();
  seconds(0.5f);
  ASSERT_EQ(log.count("Ground"), 1);

  // Walks in during the frame in which the pond's removal was asked for: no touch.
  pond.object().remove();
  body.teleport(Vec3(0.0f, 1.0f, 0.0f));
  frames(1);
  EXPECT_EQ(log.count("Water"), 0);
  EXPECT_EQ(physics().bodyCount(), 2u) << "the pond left at the end of the frame";
  seconds(0.5f);
  EXPECT_EQ(log.count("Water"), 0);

  // Another pond, whose first touch comes while the character itself is going.
  ContactLog& pondLog = water().object().add<ContactLog>();
  body.object().remove();
  frames(1);
  EXPECT_TRUE(pondLog.contacts.empty());
  EXPECT_EQ(physics().bodyCount(), 2u);
}

TEST_F(ContactTest, SwitchingAColliderOffAndOnIsANewTouch) {
  ground();
  Collider& pond = water();
  CharacterBody& body = character(Vec3(0.0f, 1.0f, 0.0f));
  ContactLog& log = *body.object().get<ContactLog>();
  seconds(0.5f);
  ASSERT_EQ(log.count("Water"), 1);
  pond.object().setActive(false);
  EXPECT_EQ(physics().bodyCount(), 2u);
  seconds(0.5f);
  pond.object().setActive(true);
  EXPECT_EQ(physics().bodyCount(), 3u);
  seconds(0.5f);
  EXPECT_EQ(log.count("Water"), 2);
  EXPECT_EQ(log.count("Ground"), 1);
}

}  // namespace
}  // namespace sv
