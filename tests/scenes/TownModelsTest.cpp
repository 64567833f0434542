// The town's models on their own: people that stand on their feet, face forward and can walk,
// six children that look different from each other, and scenery that neither floats nor sinks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "character/SmallBehaviours.h"
#include "platform/anim/Animator.h"
#include "scenes/ModelExtent.h"
#include "scenes/models/MissionSignModels.h"
#include "scenes/models/PeopleModels.h"
#include "scenes/models/TownPropModels.h"
#include "support/GameTest.h"
#include "town/MissionMark.h"

namespace sv {
namespace {

using testing::ExtentOf;

class TownModels : public testing::GameTest {
 protected:
  SceneObject& make(const Template& model) {
    SceneObject& made = world.clone(model);
    frames(1);
    return made;
  }
  // Every part's name and colour, so that two models can be told apart.
  static std::set<std::tuple<std::string, float, float, float>> Looks(const Node& root) {
    std::set<std::tuple<std::string, float, float, float>> looks;
    for (const Node* child : root.children()) {
      if (const Model* model = child->object().get<Model>())
        looks.insert({child->object().name(), model->color.r, model->color.g, model->color.b});
      for (const auto& look : Looks(*child)) looks.insert(look);
    }
    return looks;
  }
};

TEST_F(TownModels, EachChildStandsOnItsFeetFacesForwardAndSwingsItsLimbsInStep) {
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE("character " + std::to_string(index));
    SceneObject& kid = make(CharacterModel(index));
    const testing::Extent extent = ExtentOf(kid.node());
    EXPECT_NEAR(extent.min.y, 0.0f, 0.02f) << "the soles touch the ground";
    // About 1.6 to the top of the head; a bun, a pompom or spikes may rise a little above.
    EXPECT_GT(extent.height(), 1.55f);
    EXPECT_LT(extent.height(), 1.85f);
    EXPECT_LT(std::max(extent.max.x, -extent.min.x), 0.5f) << "a child, not a wall: the body capsule is 0.35 round";
    ASSERT_NE(kid.get<Animator>(), nullptr);
    ASSERT_NE(kid.node().find("EyeLeft"), nullptr);
    EXPECT_GT(kid.node().find("EyeLeft")->localPosition().z, 0.2f) << "the face looks along +z, the way it walks";

    const SwingPose* limb[4] = {};
    const char* names[4] = {"LegLeft", "LegRight", "ArmLeft", "ArmRight"};
    for (int i = 0; i < 4; ++i) {
      Node* pivot = kid.node().find(names[i]);
      ASSERT_NE(pivot, nullptr) << names[i];
      limb[i] = pivot->object().get<SwingPose>();
      ASSERT_NE(limb[i], nullptr) << names[i];
      EXPECT_EQ(limb[i]->parameter, "Speed_f");
    }
    EXPECT_FLOAT_EQ(std::fabs(limb[0]->phase - limb[1]->phase), 0.5f) << "the legs step in turn";
    EXPECT_FLOAT_EQ(limb[2]->phase, limb[1]->phase) << "each arm swings with the other side's leg";
    EXPECT_FLOAT_EQ(limb[3]->phase, limb[0]->phase);
    kid.remove();
    frames(1);
  }
}

TEST_F(TownModels, TheSixChildrenAllLookDifferent) {
  std::vector<std::set<std::tuple<std::string, float, float, float>>> looks;
  for (int index = 0; index < 6; ++index) looks.push_back(Looks(world.clone(CharacterModel(index)).node()));
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) EXPECT_NE(looks[a], looks[b]) << a << " and " << b;
  // An index outside the table is the default child rather than a crash.
  EXPECT_EQ(Looks(world.clone(CharacterModel(9)).node()), looks[0]);
}

TEST_F(TownModels, GrownUpsAreTallerThanTheChildrenAndBreathe) {
  std::set<std::string> names;
  for (int variant = 0; variant < kTownspersonVariants; ++variant) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    SceneObject& person = make(TownspersonModel(variant));
    names.insert(person.name());
    const testing::Extent extent = ExtentOf(person.node());
    EXPECT_NEAR(extent.min.y, 0.0f, 0.02f);
    EXPECT_GT(extent.height(), 1.9f);
    EXPECT_LT(extent.max.y, 3.0f - 0.46f - 0.12f) << "below the lowest point of the mission star over it";
    ASSERT_NE(person.get<Animator>(), nullptr);
    int breathing = 0;
    for (const char* name : {"ArmLeft", "ArmRight"}) {
      const Node* arm = person.node().find("Upper")->find(name);
      ASSERT_NE(arm, nullptr) << name;
      breathing += arm->object().get<SwingPose>()->idleDegrees > 0.0f;
    }
    EXPECT_EQ(breathing, 2);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kTownspersonVariants)) << "every variant is somebody else";
  EXPECT_EQ(make(TownspersonModel(kTownspersonVariants + 2)).name(), make(TownspersonModel(2)).name());
  EXPECT_EQ(make(TownspersonModel(-1)).name(), make(TownspersonModel(kTownspersonVariants - 1)).name());
}

TEST_F(TownModels, SceneryStandsOnTheGround) {
  struct Case {
    const char* name;
    Template model;
  };
  const Case cases[] = {
      {"house 0", PlaceholderHouseModel(0)}, {"house 4", PlaceholderHouseModel(4)}, {"round tree", RoundTreeModel()},
      {"blossom tree", RoundTreeModel(true)}, {"pine", PineTreeModel()},          {"fence", FenceModel(7.0f)},
      {"hedge", HedgeModel(12.0f)},          {"lamp post", LampPostModel()},      {"bench", BenchModel()},
      {"flower bed", FlowerBedModel(3.6f)},  {"pond", PondModel(13.0f)},
  };
  for (const Case& c : cases) {
    const testing::Extent extent = ExtentOf(make(c.model).node());
    EXPECT_NEAR(extent.min.y, 0.0f, 0.035f) << c.name;
    EXPECT_GT(extent.height(), 0.1f) << c.name;
  }
  // The fence is as long as asked, so fences meet where the scene puts them.
  EXPECT_NEAR(ExtentOf(make(FenceModel(7.0f)).node()).max.x, 3.5f + 0.07f, 0.01f);
}

TEST_F(TownModels, FlatGroundPiecesLieOnTheGrassAtTheirLiftAndCarryTheirExtent) {
  struct Case {
    const char* name;
    Template model;
    float lift;
    Vec2 extent;
  };
  const Case cases[] = {
      {"lawn", LawnModel({34.0f, 20.0f}), kLawnLift, {34.0f, 20.0f}},
      {"path", PathModel(12.0f, 4.0f), kPathLift, {12.0f, 4.0f}},
      {"road", RoadModel(92.0f, 6.0f), kRoadLift, {92.0f, 6.0f}},
      {"plaza", PlazaModel(11.0f), kPlazaLift, {11.0f, 11.0f}},
  };
  for (const Case& c : cases) {
    SceneObject& piece = world.clone(c.model, Vec3(0.0f, c.lift, 0.0f), IdentityRotation());
    const Model* own = piece.get<Model>();
    ASSERT_NE(own, nullptr) << c.name << ": pickups are scattered over the root's own Model";
    EXPECT_FLOAT_EQ(own->size.x, c.extent.x) << c.name;
    EXPECT_FLOAT_EQ(own->size.z, c.extent.y) << c.name;
    EXPECT_NEAR(ExtentOf(piece.node()).min.y, 0.0f, 0.006f) << c.name;
  }
}

TEST_F(TownModels, PickupsFaceTheCameraUnderAStarAndHoverClearOfTheGround) {
  SceneObject& pickup = world.clone(PickupModel());  // measured at rest, before its first bob
  Node* spinner = pickup.node().find("Spinner");
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->object().get<MissionMark>()->m_faceCamera);
  ASSERT_NE(pickup.node().find("Mark"), nullptr) << "the same star as a townsperson's";
  EXPECT_TRUE(pickup.node().find("Mark")->object().get<MissionMark>()->m_faceCamera);
  ASSERT_NE(spinner->find("BookSign"), nullptr);
  ASSERT_NE(spinner->find("BoltSign"), nullptr);
  for (const char* sign : {"BookSign", "BoltSign"}) {
    const testing::Extent extent = ExtentOf(*spinner->find(sign), false);
    const float bob = spinner->object().get<MissionMark>()->m_bobHeight;
    EXPECT_GT(extent.min.y - bob, 0.02f) << sign;
    EXPECT_GT(extent.height(), 0.6f) << sign << " is big enough to spot across a lawn";
  }
}

}  // namespace
}  // namespace sv
