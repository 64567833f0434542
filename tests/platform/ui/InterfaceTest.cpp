#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Interface.h"
#include "platform/ui/Widgets.h"

namespace sv {
namespace {

SceneObject& MakeButton(World& world, const char* name, Node* parent, Vec2 anchor, Vec2 size, int& clicks) {
  SceneObject& object = world.create(name, parent);
  object.add<Rect>().pin(anchor, size);
  object.add<Button>().addListener([&clicks] { ++clicks; });
  return object;
}

void Tap(World& world, const SceneObject& target) {
  Interface& ui = world.service<Interface>();
  world.service<Touches>().tap(ui.screenCenterOf(*target.get<Rect>()));
}

TEST(Rect, AnchorsPivotsAndScreenScaling) {
  World world;
  Interface& ui = world.service<Interface>();
  SceneObject& panel = world.create("Panel");
  panel.add<Rect>().fill({100, 50, 100, 50});
  SceneObject& corner = world.create("Corner", &panel.node());
  corner.add<Rect>().pin({1, 0}, {200, 100}, {-10, 10});
  Box box = corner.get<Rect>()->box();
  // Pinned by its top-right corner, 10 in from the parent's top-right corner.
  EXPECT_FLOAT_EQ(box.max.x, 1920 - 100 - 10);
  EXPECT_FLOAT_EQ(box.min.x, 1920 - 100 - 10 - 200);
  EXPECT_FLOAT_EQ(box.min.y, 50 + 10);
  EXPECT_FLOAT_EQ(box.max.y, 50 + 10 + 100);

  // A wide phone: the reference height fills it and the canvas grows wider, nothing is cut.
  ui.setScreenSize({2340, 1080});
  EXPECT_FLOAT_EQ(ui.canvasSize().x, 2340);
  ui.setScreenSize({1170, 540});
  EXPECT_FLOAT_EQ(ui.scale(), 0.5f);
  EXPECT_FLOAT_EQ(ui.canvasSize().x, 2340);
  EXPECT_FLOAT_EQ(panel.get<Rect>()->box().max.x, 2340 - 100);
}

// A notch at the left and round corners at the bottom: top-level elements, and so every button
// placed in them, keep inside the rest of the screen; a reading that makes no sense is ignored.
TEST(Rect, TopLevelElementsKeepInsideTheSafeArea) {
  World world;
  Interface& ui = world.service<Interface>();
  ui.setScreenSize({2340, 1080});
  SceneObject& screen = world.create("Screen");
  screen.add<Rect>().fill();
  SceneObject& home = world.create("Home", &screen.node());
  home.add<Rect>().pin({0, 1}, {160, 160}, {30, -30});
  ui.setSafeInsets({90, 0, 0, 40});
  EXPECT_FLOAT_EQ(home.get<Rect>()->box().min.x, 90 + 30);
  EXPECT_FLOAT_EQ(home.get<Rect>()->box().max.y, 1080 - 40 - 30);
  ui.setScreenSize({1170, 540});  // insets are screen pixels: half the reference pixels now
  EXPECT_FLOAT_EQ(home.get<Rect>()->box().min.x, 180 + 30);
  for (Vec4 nonsense : {Vec4(-5, 0, 0, 0), Vec4(std::nanf(""), 0, 0, 0), Vec4(400, 0, 400, 0)}) {
    ui.setSafeInsets(nonsense);
    EXPECT_LE(home.get<Rect>()->box().min.x, 30 + 1e-3f) << nonsense.x;
  }
}

TEST(Taps, ReachTheTopmostActiveInteractableButton) {
  World world;
  int below = 0, above = 0, hidden = 0;
  SceneObject& hud = world.create("Hud");
  hud.add<Rect>().fill();
  SceneObject& under = MakeButton(world, "Under", &hud.node(), {0.5f, 0.5f}, {300, 300}, below);
  SceneObject& over = MakeButton(world, "Over", &hud.node(), {0.5f, 0.5f}, {200, 200}, above);
  world.advance(0.016f);

  Tap(world, over);
  world.advance(0.016f);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  over.get<Button>()->interactable = false;  // a greyed-out button lets the tap through
  Tap(world, over);
  world.advance(0.016f);
  EXPECT_EQ(below, 1);

  SceneObject& invisible = MakeButton(world, "Invisible", &hud.node(), {0.5f, 0.5f}, {300, 300}, hidden);
  invisible.setActive(false);
  Tap(world, under);
  world.advance(0.016f);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(below, 2);
}

TEST(Taps, APanelWithABackdropIsModal) {
  World world;
  int hudClicks = 0, closeClicks = 0;
  SceneObject& hud = world.create("Hud");
  hud.add<Rect>().fill();
  SceneObject& pause = MakeButton(world, "Pause", &hud.node(), {0, 0}, {150, 150}, hudClicks);
  SceneObject& panel = world.create("ResultPanel");  // created later: lies above the HUD
  panel.add<Rect>().pin({0.5f, 0.5f}, {800, 600});
  panel.add<Panel>();
  MakeButton(world, "Close", &panel.node(), {0.5f, 1}, {300, 150}, closeClicks);
  world.advance(0.016f);

  Tap(world, pause);  // outside the panel's box, but the backdrop covers the screen
  world.advance(0.016f);
  EXPECT_EQ(hudClicks, 0);
  panel.get<Panel>()->backdrop = false;
  Tap(world, pause);
  world.advance(0.016f);
  EXPECT_EQ(hudClicks, 1);
}

TEST(Taps, TwoTapsInOneFrameOnAButtonThatRemovesItsPanelClickOnce) {
  World world;
  int pays = 0;
  SceneObject& panel = world.create("ResultPanel");
  panel.add<Rect>().fill();
  panel.add<Panel>();
  SceneObject& close = world.create("Close", &panel.node());
  close.add<Rect>().pin({0.5f, 0.5f}, {300, 150});
  close.add<Button>().addListener([&] {
    ++pays;
    panel.remove();
  });
  world.advance(0.016f);
  Tap(world, close);
  Tap(world, close);
  world.advance(0.016f);
  EXPECT_EQ(pays, 1);
  EXPECT_EQ(world.findObject("ResultPanel"), nullptr);
}

TEST(Taps, AButtonShownByAnotherTapOfTheSameFrameIsNotPressedInIt) {
  World world;
  int opened = 0, homes = 0;
  SceneObject& hud = world.create("Hud");
  hud.add<Rect>().fill();
  SceneObject* challenge = nullptr;
  SceneObject& take = MakeButton(world, "Take", &hud.node(), {0.9f, 0.9f}, {200, 200}, opened);
  take.get<Button>()->addListener([&] {
    challenge = &world.create("Challenge");
    challenge->add<Rect>().fill();
    challenge->add<Panel>();
    MakeButton(world, "Home", &challenge->node(), {0.1f, 0.1f}, {150, 150}, homes);
  });
  world.advance(0.016f);
  // The second finger went down where the challenge's Home button is about to appear.
  const Vec2 corner = world.service<Interface>().toScreen({0.1f * 1920, 0.1f * 1080});
  Tap(world, take);
  world.service<Touches>().tap(corner, 5);
  world.advance(0.016f);
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(homes, 0) << "a button nobody had seen yet was pressed";

  world.service<Touches>().tap(corner, 5);
  world.advance(0.016f);
  EXPECT_EQ(homes, 1) << "from the next frame on it is an ordinary button";
}

TEST(Taps, NothingClicksAfterAButtonAskedForAnotherScene) {
  World world;
  int pauses = 0, menuClicks = 0;
  world.registerScene(0, "Menu", [&](World& w) {
    MakeButton(w, "Play", nullptr, {0.5f, 0.5f}, {200, 200}, menuClicks);
  });
  world.registerScene(1, "Town", [&](World& w) {
    SceneObject& home = w.create("Home");
    home.add<Rect>().pin({0.1f, 0.1f}, {160, 160});
    home.add<Button>().addListener([&w] { w.loadScene(0); });
    SceneObject& pause = w.create("Pause");
    pause.add<Rect>().pin({0.9f, 0.1f}, {160, 160});
    pause.add<Button>().addListener([&] {
      ++pauses;
      w.setTimeScale(0.0f);
    });
  });
  world.loadSceneNow(1);
  world.advance(0.016f);
  Interface& ui = world.service<Interface>();
  Touches& touches = world.service<Touches>();
  // A finger already resting on Pause lifts in the same frame as two fingers tap Home and Pause.
  const Vec2 pause = ui.screenCenterOf(*world.findObject("Pause")->get<Rect>());
  touches.press(7, pause);
  world.advance(0.016f);
  Tap(world, *world.findObject("Home"));
  world.service<Touches>().tap(pause, 8);
  touches.release(7, pause);
  world.advance(0.016f);

  EXPECT_EQ(world.sceneName(), "Menu");
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(world.timeScale(), 1.0f) << "the menu must not open frozen";
  Tap(world, *world.findObject("Play"));
  world.advance(0.016f);
  EXPECT_EQ(menuClicks, 1) << "the next scene takes taps again";
}

TEST(Taps, AReleaseOutsideThePressedButtonDoesNotClick) {
  World world;
  int clicks = 0;
  SceneObject& button = MakeButton(world, "Ok", nullptr, {0.5f, 0.5f}, {200, 200}, clicks);
  world.advance(0.016f);
  Touches& touches = world.service<Touches>();
  const Vec2 center = world.service<Interface>().screenCenterOf(*button.get<Rect>());
  touches.press(1, center);
  world.advance(0.016f);
  EXPECT_TRUE(button.get<Button>()->pressed());
  touches.move(1, {10, 10});
  touches.release(1, {10, 10});
  world.advance(0.016f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.get<Button>()->pressed());
}

TEST(Touches, PhasesAndMovementPerFrame) {
  World world;
  Touches& touches = world.service<Touches>();
  world.service<Interface>();
  touches.press(3, {100, 100});
  world.advance(0.016f);
  ASSERT_EQ(touches.current().size(), 1u);
  EXPECT_EQ(touches.current()[0].phase, TouchPhase::Began);
  world.advance(0.016f);
  EXPECT_EQ(touches.current()[0].phase, TouchPhase::Stationary);
  touches.move(3, {130, 90});
  world.advance(0.016f);
  EXPECT_EQ(touches.current()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(touches.current()[0].delta, Vec2(30, -10));
  touches.release(3, {130, 90});
  world.advance(0.016f);
  EXPECT_EQ(touches.current()[0].phase, TouchPhase::Ended);
  world.advance(0.016f);
  EXPECT_TRUE(touches.current().empty());
}

}  // namespace
}  // namespace sv
