#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>

#include "platform/core/Model.h"
#include "scenes/models/BuildModels.h"
#include "support/GameTest.h"

namespace sv {
namespace {

using BuildModels = testing::GameTest;

struct Extent {
  Vec3 min{FLT_MAX};
  Vec3 max{-FLT_MAX};
  int parts = 0;
};

// The world box round every part's own box, walking the whole tree under `node`.
void Measure(Node& node, Extent& extent) {
  if (const Model* model = node.object().get<Model>()) {
    ++extent.parts;
    const Mat4 world = node.worldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const Vec3 point = Vec3(world * Vec4(unit * model->size, 1.0f));
      extent.min = glm::min(extent.min, point);
      extent.max = glm::max(extent.max, point);
    }
  }
  for (Node* child : node.children()) Measure(*child, extent);
}

// The z of the centre of the first part named `name` anywhere below `node`, or nothing.
bool PartZ(Node& node, const char* name, float& z) {
  for (Node* child : node.children()) {
    if (child->object().name() == name) {
      z = child->position().z;
      return true;
    }
    if (PartZ(*child, name, z)) return true;
  }
  return false;
}

TEST_F(BuildModels, EachStandsOnTheGroundAtItsSizeFacingForwardWithEveryPartItsOwnChild) {
  struct Case {
    const char* root;
    std::function<Template()> make;
    float minHeight, maxHeight;
    const char* frontPart;  // lies on the +z side
  };
  const Case cases[] = {
      {"StartingHouse", StartingHouseModel, 2.5f, 3.5f, "Door"},
      {"NewHouse", NewHouseModel, 4.5f, 6.0f, "Door"},
      {"Car", CarModel, 1.0f, 1.6f, "HeadlightLeft"},
      {"Cat", CatModel, 0.5f, 1.0f, "Head"},
      {"Dog", DogModel, 0.7f, 1.2f, "Head"},
      {"Tree_1", TreeKind1Model, 2.5f, 3.8f, nullptr},
      {"Tree_2", TreeKind2Model, 2.5f, 3.8f, nullptr},
  };
  float startingHouseWidth = 0, newHouseWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    SceneObject& model = world.clone(c.make(), Vec3(40, 2, -7), RotationFromEuler({0, 90, 0}), nullptr);
    EXPECT_EQ(model.name(), c.root);
    EXPECT_EQ(model.get<Model>(), nullptr) << "parts are children, the root is only a handle";
    for (Node* part : model.node().children()) EXPECT_NE(part->object().get<Model>(), nullptr) << part->object().name();

    // Measured unturned at the origin: the clone call above only proves the template can be
    // placed anywhere.
    model.node().setPosition(Vec3(0));
    model.node().setRotation(IdentityRotation());
    Extent extent;
    Measure(model.node(), extent);
    EXPECT_GE(extent.parts, 4);
    EXPECT_NEAR(extent.min.y, 0.0f, 0.01f) << "stands on the ground, nothing below it";
    EXPECT_GE(extent.max.y, c.minHeight);
    EXPECT_LE(extent.max.y, c.maxHeight);
    if (c.frontPart) {
      float z = 0;
      ASSERT_TRUE(PartZ(model.node(), c.frontPart, z));
      EXPECT_GT(z, 0.0f) << c.frontPart << " faces forward";
    }
    const float width = std::max(extent.max.x - extent.min.x, extent.max.z - extent.min.z);
    if (std::string(c.root) == "StartingHouse") startingHouseWidth = width;
    if (std::string(c.root) == "NewHouse") newHouseWidth = width;
    model.remove();
    frames(1);
  }
  EXPECT_GT(newHouseWidth, startingHouseWidth * 1.4f) << "the bought house is the big one";
}

}  // namespace
}  // namespace sv
