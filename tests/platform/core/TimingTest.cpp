/*
 * Checks what runs later: calls by name, step-by-step sequences and scene changes. All three move
 * on when the world is advanced, so the tests run a counted number of frames and look just before
 * and just after the moment something is due. Calls and sequences belong to a component, stop with
 * it and follow scaled time. Scene changes take effect at the end of a frame, unless loadSceneNow
 * is used.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreFixtures.h"

namespace sv {
namespace {

using testing::Alarm;
using testing::RunFrames;
using testing::RunSeconds;

TEST(DelayedCalls, RunOnGameTimeByName) {
  World world;
  Alarm& alarm = world.create("Clock").add<Alarm>();
  alarm.callLater("Ring", 1.5f);
  EXPECT_TRUE(alarm.hasPendingCall("Ring"));
  // 87 frames, just short of the 1.5 s; the 6 frames below bring it to 1.55 s.
  RunSeconds(world, 1.45f);
  EXPECT_EQ(alarm.rings, 0);
  RunSeconds(world, 0.1f);
  EXPECT_EQ(alarm.rings, 1);
  EXPECT_FALSE(alarm.hasPendingCall("Ring"));
}

TEST(DelayedCalls, DieWithTheirComponent) {
  World world;
  SceneObject& object = world.create("Clock");
  Alarm& alarm = object.add<Alarm>();
  alarm.callLater("Ring", 0.5f);
  RunSeconds(world, 0.2f);
  alarm.remove();
  RunSeconds(world, 1.0f);  // the component is gone; nothing may touch its memory
  SUCCEED();

  Alarm& second = world.create("Clock2").add<Alarm>();
  second.callLater("Ring", 0.5f);
  second.object().remove();
  RunSeconds(world, 1.0f);
  // One object is left: "Clock" lost just its component, while "Clock2" was removed whole.
  EXPECT_TRUE(world.objects().size() == 1u);
}

TEST(DelayedCalls, UnknownNameIsCaughtAtOnce) {
  World world;
  Alarm& alarm = world.create("Clock").add<Alarm>();
  // The name is checked when the call is booked, not a second later when it would run.
  EXPECT_THROW(alarm.callUnknown(), std::logic_error);
}

TEST(DelayedCalls, TimeScaleZeroStopsGameTimeAndCalls) {
  World world;
  Alarm& alarm = world.create("Clock").add<Alarm>();
  alarm.callLater("Ring", 0.5f);
  world.setTimeScale(0.0f);
  const double before = world.time();
  RunSeconds(world, 3.0f);
  EXPECT_DOUBLE_EQ(world.time(), before);
  EXPECT_EQ(alarm.rings, 0);
  world.setTimeScale(1.0f);
  // The wait resumes with its full 0.5 s, since none of the 3 seconds at scale zero counted.
  RunSeconds(world, 0.6f);
  EXPECT_EQ(alarm.rings, 1);
}

TEST(Sequences, FirstStepsRunAtOnceThenWaitsFollowFramesSecondsAndConditions) {
  World world;
  Alarm& owner = world.create("Owner").add<Alarm>();
  std::vector<std::string> trace;
  bool gate = false;
  owner.startSequence(Sequence()
                          .then([&] { trace.push_back("now"); })
                          .waitFrame()
                          .then([&] { trace.push_back("next frame"); })
                          .waitSeconds(1.0f)
                          .then([&] { trace.push_back("after a second"); })
                          .waitUntil([&] { return gate; })
                          .then([&] { trace.push_back("gate"); }));
  // The steps up to the first wait run inside startSequence, before any frame.
  EXPECT_EQ(trace, std::vector<std::string>{"now"});
  RunFrames(world, 1);
  EXPECT_EQ(trace.size(), 2u);
  // 0.9 s is still short of the one-second wait; 0.2 s more passes it.
  RunSeconds(world, 0.9f);
  EXPECT_EQ(trace.size(), 2u);
  RunSeconds(world, 0.2f);
  EXPECT_EQ(trace.size(), 3u);
  // The condition is still false, so the sequence stays at this step however many frames go by.
  RunFrames(world, 10);
  EXPECT_EQ(trace.size(), 3u);
  gate = true;
  RunFrames(world, 1);
  EXPECT_EQ(trace.back(), "gate");
}

TEST(Sequences, StopEndDeathAndTimeScale) {
  World world;
  Alarm& owner = world.create("Owner").add<Alarm>();
  int ticks = 0;
  // Returning true asks for another round, so this sequence goes on until it is stopped or its
  // owner goes.
  auto ticker = [&] { return Sequence().repeatEachFrame([&] { ++ticks; return true; }); };

  SequenceId id = owner.startSequence(ticker());
  RunFrames(world, 3);
  EXPECT_EQ(ticks, 4);  // once at start, once per frame
  owner.stopSequence(id);
  RunFrames(world, 3);
  EXPECT_EQ(ticks, 4);

  bool reached = false;
  owner.startSequence(Sequence().waitSeconds(0.5f).then([&] { reached = true; }));
  world.setTimeScale(0.0f);
  RunSeconds(world, 2.0f);
  EXPECT_FALSE(reached);
  world.setTimeScale(1.0f);
  RunSeconds(world, 0.6f);
  EXPECT_TRUE(reached);

  owner.startSequence(ticker());
  // Read after the start, because starting the ticker already counts once.
  const int before = ticks;
  owner.object().remove();
  RunFrames(world, 5);
  EXPECT_EQ(ticks, before);
}

// ---------------------------------------------------------------------------------------------

class SceneMarker : public Component {
 public:
  // Shared by the whole test program and never reset by itself, so a test sets it to 0 before
  // counting.
  static inline int created = 0;

 protected:
  void onCreate() override { ++created; }
};

// Each scene can be asked for by its number or its name. Its one object carries a marker, so
// building the scene is seen both by lookup and in the counter.
void RegisterTwoScenes(World& world) {
  world.registerScene(0, "Menu", [](World& w) { w.create("MenuThing").add<SceneMarker>(); });
  world.registerScene(1, "Town", [](World& w) { w.create("TownThing").add<SceneMarker>(); });
}

TEST(Scenes, LoadReplacesAtTheEndOfTheFrameAndKeepsSurvivors) {
  World world;
  RegisterTwoScenes(world);
  world.loadSceneNow(0);
  SceneObject& keeper = world.create("Keeper");
  keeper.surviveSceneChanges();
  SceneObject& keeperChild = world.create("KeeperChild", &keeper.node());
  Ref<SceneObject> keeperRef(keeper);
  // Goes empty when the menu's object is removed, which dates the change to a frame.
  Ref<SceneObject> menuThing(world.findObject("MenuThing"));

  world.loadScene("Town");
  EXPECT_TRUE(menuThing);  // not before the end of the frame
  RunFrames(world, 1);
  EXPECT_FALSE(menuThing);
  EXPECT_EQ(world.sceneName(), "Town");
  EXPECT_EQ(world.sceneBuildIndex(), 1);
  ASSERT_NE(world.findObject("TownThing"), nullptr);

  world.loadScene(0);
  RunFrames(world, 1);
  EXPECT_EQ(world.sceneName(), "Menu");
  EXPECT_EQ(keeperRef.get(), &keeper);  // the same object after two changes
  // The child was never marked itself; it survives because its parent does.
  EXPECT_EQ(keeper.node().child(0), &keeperChild.node());
  EXPECT_EQ(world.findObject("TownThing"), nullptr);
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentAndBuildsNothingBeforeActivation) {
  World world;
  RegisterTwoScenes(world);
  world.loadSceneNow(0);
  world.setPreparationFrames(4);
  // Set after the menu was built, which has already counted one marker.
  SceneMarker::created = 0;

  auto load = world.loadSceneInBackground("Town");
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  float previous = 0.0f;
  for (int frame = 0; frame < 4; ++frame) {
    RunFrames(world, 1);
    // Four preparation frames, each with visible progress, lead up to the 0.9 checked below.
    EXPECT_GT(load->progress(), previous);
    previous = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  // Thirty more frames change nothing: without permission the load waits at 0.9 for as long as it
  // takes.
  RunFrames(world, 30);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_EQ(SceneMarker::created, 0);  // no creation hook of the new scene yet
  EXPECT_EQ(world.sceneName(), "Menu");

  load->allowActivation();
  // Permission alone does not switch scenes; that happens in the next frame.
  EXPECT_EQ(world.sceneName(), "Menu");
  RunFrames(world, 1);
  EXPECT_EQ(world.sceneName(), "Town");
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(SceneMarker::created, 1);
  EXPECT_EQ(world.findObject("MenuThing"), nullptr);
}

TEST(Scenes, UnknownSceneIsAProgrammingError) {
  World world;
  RegisterTwoScenes(world);
  // Thrown by the request itself, so no frame has to run before the mistake shows.
  EXPECT_THROW(world.loadScene(7), std::logic_error);
  EXPECT_THROW(world.loadSceneInBackground("Nowhere"), std::logic_error);
}

}  // namespace
}  // namespace sv
