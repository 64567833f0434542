/*
 * Drives an on-screen stick with scripted touches and checks the value it reports. The fixture
 * builds a small screen with a pad, its knob and one button. Each touch test sends events to the
 * world's touch service and then advances a frame, because the stick's value is read only after
 * that frame. A keyboard push goes straight to the stick and is read back without a frame in
 * between.
 */
#include <gtest/gtest.h>

#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Widgets.h"

namespace sv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    SceneObject& hud = world.create("Hud");
    hud.add<Rect>().fill();
    SceneObject& pad = world.create("Joystick", &hud.node());
    // The pad covers x 100 to 500 and y 580 to 980, which gives the stick a radius of 200.
    pad.add<Rect>().pin({0, 1}, {400, 400}, {100, -100});  // centre at (300, 780)
    stick = &pad.add<Joystick>();
    world.create("Knob", &pad.node()).add<Rect>().pin({0.5f, 0.5f}, {150, 150});
    SceneObject& take = world.create("Take", &hud.node());
    take.add<Rect>().pin({1, 1}, {200, 200}, {-200, -200});
    take.add<Button>().addListener([this] { ++takes; });
    world.advance(kFrame);
  }
  World world;
  Joystick* stick = nullptr;
  int takes = 0;
};

TEST_F(JoystickTest, FollowsTheFingerThatPressedItInsideAndReadsUpAsPositive) {
  Touches& touches = world.service<Touches>();
  touches.press(1, {300, 780});
  world.advance(kFrame);
  EXPECT_EQ(stick->value(), Vec2(0.0f));
  // Screen y grows downward, so the stick has to flip the sign for this to read as +0.5.
  touches.move(1, {300, 680});  // half the radius upward
  world.advance(kFrame);
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-4f);
  touches.move(1, {1300, 780});  // far outside: still this finger's, clamped to the rim
  world.advance(kFrame);
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
  // At the rim the knob sits 120 px from the pad's centre, 0.6 of the radius.
  EXPECT_NEAR(world.findObject("Knob")->get<Rect>()->position.x, 120.0f, 1e-3f);
  touches.release(1, {1300, 780});
  world.advance(kFrame);
  EXPECT_EQ(stick->value(), Vec2(0.0f));
}

TEST_F(JoystickTest, ASecondFingerTapsAButtonWhileTheFirstHoldsTheStick) {
  Touches& touches = world.service<Touches>();
  touches.press(1, {300, 780});
  // 180 of the 200 px radius, so the stick reads about 0.9.
  touches.move(1, {300, 600});
  world.advance(kFrame);
  touches.tap({1620, 780}, 2);  // the Take button's centre
  world.advance(kFrame);
  EXPECT_EQ(takes, 1);
  EXPECT_GT(stick->Vertical(), 0.8f);
}

TEST_F(JoystickTest, APressOutsideOrUnderAModalPanelIsNotCaptured) {
  Touches& touches = world.service<Touches>();
  touches.press(1, {900, 300});
  touches.move(1, {300, 780});  // dragging in from outside does not take the stick
  world.advance(kFrame);
  EXPECT_EQ(stick->value(), Vec2(0.0f));
  touches.release(1, {300, 780});

  SceneObject& panel = world.create("Book");
  panel.add<Rect>().fill();
  panel.add<Panel>();
  world.advance(kFrame);
  touches.press(2, {300, 780});
  touches.move(2, {300, 600});
  world.advance(kFrame);
  EXPECT_EQ(stick->value(), Vec2(0.0f));
}

TEST_F(JoystickTest, KeyboardPushCountsUntilAFingerTakesOver) {
  stick->setKeyboardPush({0, 1});
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
  // This push has length 1.41 and must be cut back to 1, the most a finger can give.
  stick->setKeyboardPush({1, 1});
  EXPECT_NEAR(glm::length(stick->value()), 1.0f, 1e-4f);
  Touches& touches = world.service<Touches>();
  touches.press(1, {300, 780});
  world.advance(kFrame);
  // The push was never cleared, so zero here means that the finger replaces it instead of adding
  // to it.
  EXPECT_EQ(stick->value(), Vec2(0.0f));
}

}  // namespace
}  // namespace sv
