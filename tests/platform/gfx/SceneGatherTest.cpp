#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/SceneGather.h"

namespace sv::gfx {
namespace {

class SceneGatherTest : public ::testing::Test {
 protected:
  Model& part(const char* name, Node* parent = nullptr) {
    SceneObject& object = world.create(name, parent);
    return object.add<Model>();
  }
  std::vector<std::string> drawn() {
    GatherScene(world, models);
    std::vector<std::string> names;
    for (const Model* model : models) names.push_back(model->object().name());
    return names;
  }

  World world;
  std::vector<const Model*> models;
};

// Each frame the renderer must see the scene exactly as it stands, so a model hidden or removed
// during the frame is gone from the very next picture.
TEST_F(SceneGatherTest, OnlyActiveEnabledModelsStillInTheSceneAreDrawn) {
  Model& house = part("House");
  part("Roof", &house.node());
  part("Tree");
  Model& lamp = part("Lamp");
  Model& ball = part("Ball");
  part("Pickup");
  EXPECT_EQ(drawn(), (std::vector<std::string>{"House", "Roof", "Tree", "Lamp", "Ball", "Pickup"}));

  house.object().setActive(false);  // hides its children too
  lamp.setEnabled(false);
  ball.object().remove();           // takes effect at the end of the frame, but is gone at once
  world.findObject("Pickup")->get<Model>()->remove();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Tree"}));

  world.advance(1.0f / 60.0f);
  house.object().setActive(true);
  lamp.setEnabled(true);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"House", "Roof", "Tree", "Lamp"}));
}

TEST_F(SceneGatherTest, TheFirstActiveCameraInCreationOrderIsUsed) {
  EXPECT_EQ(GatherScene(world, models), nullptr);

  SceneObject& rig = world.create("Rig");
  SceneObject& first = world.create("First", &rig.node());
  Camera& firstCamera = first.add<Camera>();
  Camera& second = world.create("Second").add<Camera>();
  EXPECT_EQ(GatherScene(world, models), &firstCamera);

  rig.setActive(false);
  EXPECT_EQ(GatherScene(world, models), &second);
  second.setEnabled(false);
  EXPECT_EQ(GatherScene(world, models), nullptr);
  rig.setActive(true);
  first.remove();
  EXPECT_EQ(GatherScene(world, models), nullptr);
}

}  // namespace
}  // namespace sv::gfx
