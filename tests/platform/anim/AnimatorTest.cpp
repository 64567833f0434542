/*
 * Checks the animator's named parameters, and the limb swing that its speed parameter drives from
 * the model down to a child node.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"

namespace sv {
namespace {

TEST(Animator, ParametersAndTriggers) {
  World world;
  Animator& animator = world.create("Model").add<Animator>();
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed_f"), 0.0f);
  animator.SetFloat("Speed_f", 0.75f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed_f"), 0.75f);
  animator.SetBool("Jump_b", true);
  EXPECT_TRUE(animator.GetBool("Jump_b"));
  animator.SetTrigger("Wave");
  EXPECT_TRUE(animator.ConsumeTrigger("Wave"));
  // Consuming a trigger clears it, so one SetTrigger is seen once.
  EXPECT_FALSE(animator.ConsumeTrigger("Wave"));
}

TEST(Animator, LimbsSwingOnlyWhileTheSpeedParameterIsUp) {
  World world;
  SceneObject& model = world.create("Model");
  Animator& animator = model.add<Animator>();
  SceneObject& leg = world.create("Leg", &model.node());
  leg.add<SwingPose>();
  auto runAndMeasure = [&] {
    float largest = 0.0f;
    // Two seconds of frames, keeping the widest angle, since a swing passes through zero again and
    // again.
    for (int i = 0; i < 120; ++i) {
      world.advance(1.0f / 60.0f);
      largest = std::max(largest, glm::degrees(glm::angle(leg.node().localRotation())));
    }
    return largest;
  };
  EXPECT_LT(runAndMeasure(), 0.01f);
  animator.SetFloat("Speed_f", 0.75f);
  EXPECT_GT(runAndMeasure(), 15.0f);
  animator.SetFloat("Speed_f", 0.0f);
  // This run lets the leg settle. Its largest angle would still include the fading swing, so the
  // final pose is measured instead.
  runAndMeasure();
  EXPECT_LT(glm::degrees(glm::angle(leg.node().localRotation())), 1.0f);
}

}  // namespace
}  // namespace sv
