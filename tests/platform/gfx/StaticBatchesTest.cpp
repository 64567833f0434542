#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/SceneGather.h"

namespace sv::gfx {
namespace {

class StaticBatchesTest : public ::testing::Test {
 protected:
  Model& part(const char* name, Vec3 at, Node* parent = nullptr) {
    SceneObject& object = world.create(name, parent);
    object.node().setLocalPosition(at);
    return object.add<Model>();
  }
  // One drawn frame, as the renderer sees it.
  void frame() {
    GatherScene(world, models);
    batches.update(models);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  std::vector<std::string> loose() const {
    std::vector<std::string> names;
    for (const Model* model : batches.loose()) names.push_back(model->object().name());
    return names;
  }
  // Where the batches would draw models of this colour (each test gives its parts their own).
  std::vector<Vec3> batchedAt(Color color) const {
    std::vector<Vec3> found;
    const Vec4 wanted(color.r, color.g, color.b, color.a);
    for (const StaticBatches::Batch& batch : batches.batches())
      for (const ModelLook& look : batch.looks)
        if (look.color == wanted) found.push_back(Vec3(look.matrix[3]));
    return found;
  }

  World world;
  std::vector<const Model*> models;
  StaticBatches batches;
};

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Whatever happens to a batched part, the next picture shows it where it is now, or not at all:
// a stale batch would leave a ghost behind or hide a part that came back.
TEST_F(StaticBatchesTest, ABatchedPartThatChangesOrGoesIsDrawnAsItIsNow) {
  Model& house = part("House", Vec3(0.0f));
  house.color = kRed;
  Model& roof = part("Roof", Vec3(0.0f, 2.0f, 0.0f), &house.node());
  roof.color = kBlue;
  Model& tree = part("Tree", Vec3(3.0f, 0.0f, 0.0f));
  tree.color = kGreen;
  Model& glass = part("Window", Vec3(1.0f, 0.0f, 0.0f));
  glass.color = Color{1.0f, 1.0f, 1.0f, 0.5f};

  frames(StaticBatches::kFramesBeforeBatching);
  EXPECT_EQ(loose(), (std::vector<std::string>{"House", "Roof", "Tree", "Window"}));
  frame();
  // See-through parts stay sorted one by one.
  EXPECT_EQ(loose(), (std::vector<std::string>{"Window"}));
  EXPECT_EQ(batches.batchedCount(), 3);
  EXPECT_EQ(batchedAt(kBlue), (std::vector<Vec3>{Vec3(0.0f, 2.0f, 0.0f)}));

  // Moving the parent moves the child: both leave, in the very frame of the move.
  house.node().setPosition(Vec3(0.0f, 0.0f, 5.0f));
  frame();
  EXPECT_EQ(loose(), (std::vector<std::string>{"House", "Roof", "Window"}));
  EXPECT_TRUE(batchedAt(kRed).empty());
  EXPECT_TRUE(batchedAt(kBlue).empty());
  EXPECT_EQ(batchedAt(kGreen).size(), 1u);

  // A change of colour or shadow is a change of look too.
  tree.castsShadow = false;
  frame();
  EXPECT_TRUE(batchedAt(kGreen).empty());
  EXPECT_EQ(loose(), (std::vector<std::string>{"House", "Roof", "Tree", "Window"}));

  // Standing still again, they rejoin where they now are.
  frames(2 * StaticBatches::kFramesBeforeBatching + 1);
  EXPECT_EQ(batchedAt(kBlue), (std::vector<Vec3>{Vec3(0.0f, 2.0f, 5.0f)}));
  EXPECT_EQ(batchedAt(kGreen).size(), 1u);

  // Gone from the picture at once: removed, deactivated (with the children) or disabled.
  tree.object().remove();
  house.object().setActive(false);
  frame();
  EXPECT_TRUE(batchedAt(kGreen).empty());
  EXPECT_TRUE(batchedAt(kRed).empty());
  EXPECT_TRUE(batchedAt(kBlue).empty());
  EXPECT_EQ(batches.batchedCount(), 0);
  world.advance(1.0f / 60.0f);

  house.object().setActive(true);
  roof.setEnabled(false);
  frames(StaticBatches::kFramesBeforeBatching + 1);
  EXPECT_EQ(batchedAt(kRed), (std::vector<Vec3>{Vec3(0.0f, 0.0f, 5.0f)}));
  EXPECT_TRUE(batchedAt(kBlue).empty());
  EXPECT_EQ(loose(), (std::vector<std::string>{"Window"}));
}

TEST_F(StaticBatchesTest, PartsThatKeepMovingStayLooseAndRestlessOnesWaitLonger) {
  Model& pickup = part("Pickup", Vec3(0.0f));
  Model& door = part("Door", Vec3(2.0f, 0.0f, 0.0f));
  door.color = kRed;
  for (int i = 0; i < 20; ++i) {
    pickup.node().rotate(Vec3(0.0f, 5.0f, 0.0f));
    frame();
    EXPECT_EQ(loose().front(), "Pickup") << "frame " << i;
  }
  ASSERT_EQ(batchedAt(kRed).size(), 1u);
  // Each time the door leaves its batch it waits twice as long before it rejoins, so a part
  // that stops and starts cannot have its batch rebuilt every few frames.
  int wait = 2 * StaticBatches::kFramesBeforeBatching;
  for (int round = 0; round < 3; ++round) {
    door.node().setLocalPosition(Vec3(2.0f, 0.0f, static_cast<float>(round + 1)));
    frame();
    ASSERT_TRUE(batchedAt(kRed).empty());
    frames(wait - 1);
    EXPECT_TRUE(batchedAt(kRed).empty()) << "round " << round;
    frame();
    EXPECT_EQ(batchedAt(kRed).size(), 1u) << "round " << round;
    wait *= 2;
  }
}

// The renderer draws a batch's first casterCount parts into the shadow map and culls it by
// the bounds: both must hold what the members really are.
TEST_F(StaticBatchesTest, CastersComeFirstAndTheBoundsHoldEveryMember) {
  Model& ground = part("Ground", Vec3(4.0f, -0.5f, 4.0f));
  ground.size = Vec3(8.0f, 1.0f, 8.0f);
  ground.castsShadow = false;
  Model& post = part("Post", Vec3(1.0f, 1.0f, 1.0f));
  post.size = Vec3(0.2f, 2.0f, 0.2f);
  Model& big = part("Shed", Vec3(6.0f, 1.0f, 6.0f));
  big.size = Vec3(2.0f);
  // Far away: another cell, another batch.
  part("Farm", Vec3(500.0f, 0.0f, 500.0f));
  frames(StaticBatches::kFramesBeforeBatching + 1);

  std::vector<const StaticBatches::Batch*> filled;
  for (const StaticBatches::Batch& batch : batches.batches())
    if (!batch.looks.empty()) filled.push_back(&batch);
  ASSERT_EQ(filled.size(), 2u);
  const StaticBatches::Batch& town = *filled[0];
  ASSERT_EQ(town.looks.size(), 3u);
  EXPECT_EQ(town.casterCount, 2);
  for (size_t i = 0; i < town.looks.size(); ++i)
    EXPECT_EQ(town.looks[i].castsShadow, static_cast<int>(i) < town.casterCount);
  // Small before big among the casters: the post, then the shed.
  EXPECT_EQ(Vec3(town.looks[0].matrix[3]), Vec3(1.0f, 1.0f, 1.0f));
  for (const ModelLook& look : town.looks) {
    const Sphere member = BoundsOf(look);
    EXPECT_LE(glm::length(member.center - town.bounds.center) + member.radius, town.bounds.radius + 1e-4f);
    if (look.castsShadow) {
      EXPECT_LE(glm::length(member.center - town.casterBounds.center) + member.radius,
                town.casterBounds.radius + 1e-4f);
    }
  }
  EXPECT_LT(town.casterBounds.radius, town.bounds.radius);  // the flat ground is left out

  // A batch is rebuilt only when its members change.
  const uint64_t version = town.version, farVersion = filled[1]->version;
  frames(5);
  EXPECT_EQ(town.version, version);
  post.color = kBlue;
  frame();
  EXPECT_NE(town.version, version);
  EXPECT_EQ(filled[1]->version, farVersion);
}

}  // namespace
}  // namespace sv::gfx
