/*
 * Pins down when a component's hooks run and in what order, from creation to removal. Recorder
 * components write their hooks into a journal, the tests advance the world by hand, and the
 * journal is compared with the expected list. Creation and enabling happen inside the call that
 * causes them, starting waits for a frame, and removal is carried out at the end of one. Objects
 * that are inactive or waiting for removal are covered as well.
 */
#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "platform/ui/Widgets.h"

namespace sv {
namespace {

using testing::kFrame;
using testing::Recorder;
using testing::RunFrames;

// Keeps what sceneValue held when onCreate ran; -1 would mean that the hook never ran.
class FieldReader : public Component {
 public:
  int sceneValue = 0;
  int seenAtCreation = -1;

 protected:
  void onCreate() override { seenAtCreation = sceneValue; }
};

TEST(Lifecycle, CloneRunsCreationAndEnableInsideTheCallWithFieldsAlreadySet) {
  World world;
  std::vector<std::string> journal;
  Template panel([&](World& w) -> SceneObject& {
    SceneObject& root = w.create("Panel");
    root.add<Recorder>(journal, "root");
    SceneObject& child = w.create("Child", &root.node());
    // The value is set after add returns, yet onCreate must see 7: inside a template the creation
    // hooks wait until the builder has finished.
    child.add<FieldReader>().sceneValue = 7;
    return root;
  });
  SceneObject& clone = world.clone(panel);
  // No frame has been run, so both hooks belong to the clone call itself, and there is no
  // "root.start" yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "root.enable"}));
  EXPECT_EQ(clone.node().find("Child")->object().get<FieldReader>()->seenAtCreation, 7);
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstFrameAndHooksFollowTheFrameOrder) {
  World world;
  std::vector<std::string> journal;
  SceneObject& object = world.create("A");
  Recorder& recorder = object.add<Recorder>(journal, "a");
  // Outside a template, add runs both hooks before it returns.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
  RunFrames(world, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.frame"}));
  EXPECT_EQ(recorder.frames, 3);
  EXPECT_EQ(recorder.lateFrames, 3);
}

// The frame loop passes plain data components by; a subclass that brings hooks of its own must
// still get them.
class BlinkingLabel : public Label {
 public:
  int starts = 0;
  int frames = 0;

 protected:
  void onStart() override { ++starts; }
  void onFrame() override { ++frames; }
};

TEST(Lifecycle, ASubclassOfADataComponentKeepsItsFrameHooks) {
  World world;
  SceneObject& sign = world.create("Sign");
  // A plain Label sits beside the subclass on one object, so both kinds have to be told apart
  // there.
  sign.add<Label>();
  BlinkingLabel& blinking = sign.add<BlinkingLabel>();
  RunFrames(world, 3);
  EXPECT_EQ(blinking.starts, 1);
  EXPECT_EQ(blinking.frames, 3);
}

TEST(Lifecycle, InactiveObjectCreatesButEnablesAndStartsOnlyWhenActivated) {
  World world;
  std::vector<std::string> journal;
  SceneObject& object = world.create("Hidden");
  // Switched off before the component is added, so that add itself meets an inactive object: it
  // creates but does not enable.
  object.setActive(false);
  Recorder& recorder = object.add<Recorder>(journal, "h");
  RunFrames(world, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"h.create"}));
  object.setActive(true);
  RunFrames(world, 1);
  // Create is not repeated on activation; enable, start and the first frame follow it in that
  // order.
  EXPECT_EQ(journal, (std::vector<std::string>{"h.create", "h.enable", "h.start", "h.frame"}));
  object.setActive(false);
  RunFrames(world, 2);
  EXPECT_EQ(recorder.frames, 1);
  EXPECT_EQ(journal.back(), "h.disable");
}

TEST(Lifecycle, ParentActivityGovernsChildrenAndDisabledComponentsGetNoFrames) {
  World world;
  std::vector<std::string> journal;
  SceneObject& parent = world.create("Parent");
  SceneObject& child = world.create("Child", &parent.node());
  Recorder& recorder = child.add<Recorder>(journal, "c");
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag stays on. Just its place under an inactive parent makes it inactive, so
  // it comes back with the parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal.back(), "c.disable");
  parent.setActive(true);
  RunFrames(world, 1);
  recorder.setEnabled(false);
  RunFrames(world, 5);
  // The one frame is from before the component was disabled; the five after it add nothing.
  EXPECT_EQ(recorder.frames, 1);
}

TEST(Lifecycle, RemovalReadsAbsentAtOnceAndTakesEffectAtTheEndOfTheFrame) {
  World world;
  std::vector<std::string> journal;
  SceneObject& parent = world.create("Parent");
  parent.add<Recorder>(journal, "p");
  SceneObject& child = world.create("Child", &parent.node());
  Recorder& childRecorder = child.add<Recorder>(journal, "c");
  Ref<SceneObject> parentRef(parent);
  Ref<Recorder> childRef(childRecorder);
  Ref<Node> childNode(child.node());
  RunFrames(world, 1);
  // Drops the create, enable, start and frame entries, leaving the journal to show the removal
  // alone.
  journal.clear();

  parent.remove();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childNode);
  // Lookup by name skips the child already, although its hooks have not run yet.
  EXPECT_EQ(world.findObject("Child"), nullptr);
  EXPECT_TRUE(journal.empty());  // nothing is taken apart before the frame ends
  RunFrames(world, 1);
  // Children first; no frame hook ran in the frame of the request.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.disable", "c.remove", "p.disable", "p.remove"}));
  EXPECT_TRUE(world.objects().empty());
}

TEST(Lifecycle, RemovingOneComponentKeepsItsObjectAndSiblings) {
  World world;
  std::vector<std::string> journal;
  SceneObject& object = world.create("Both");
  Recorder& first = object.add<Recorder>(journal, "first");
  Recorder& second = object.add<Recorder>(journal, "second");
  first.remove();
  // The lookup passes over the first recorder at once, although it stays on the object until the
  // frame ends.
  EXPECT_EQ(object.get<Recorder>(), &second);
  RunFrames(world, 2);
  EXPECT_EQ(object.components().size(), 1u);
  EXPECT_EQ(second.frames, 2);
  EXPECT_NE(world.findObject("Both"), nullptr);
}

TEST(Lifecycle, ObjectsCreatedOrRemovedByHooksAreSafe) {
  // A frame hook that clones and removes in the same loop must not disturb the loop.
  class Spawner : public Component {
   public:
    int spawned = 0;

   protected:
    void onFrame() override {
      SceneObject& made = world().create("Spawned");
      made.add<Spawner>();
      ++spawned;
      // The lookup may return the object just made, which must stay; any other one found is
      // removed. Without removals each Spawner would add another per frame and the number of
      // objects would explode.
      if (Ref<SceneObject> previous = world().findObject("Spawned"); previous && previous.get() != &made)
        previous->remove();
    }
  };
  World world;
  world.create("Root").add<Spawner>();
  RunFrames(world, 20);
  EXPECT_LT(world.objects().size(), 25u);
}

TEST(Lifecycle, ContactsReachStartedActiveComponentsOnly) {
  World world;
  std::vector<std::string> journal;
  SceneObject& body = world.create("Body");
  Recorder& recorder = body.add<Recorder>(journal, "b");
  world.deliverContact(body, Contact{"Water", {}, {}});
  // The early contact is dropped, not held back: after the start the list has one "Water", not
  // two.
  EXPECT_TRUE(recorder.contacts.empty());  // not started yet
  RunFrames(world, 1);
  world.deliverContact(body, Contact{"Water", {}, {}});
  EXPECT_EQ(recorder.contacts, std::vector<std::string>{"Water"});
}

TEST(Lifecycle, PhysicsStepsFollowScaledTimeInFixedSteps) {
  World world;
  std::vector<std::string> journal;
  Recorder& recorder = world.create("Body").add<Recorder>(journal, "b");
  // Uses up the frame in which the component starts, so that the count below covers exactly sixty
  // frames.
  RunFrames(world, 1);  // start
  const int before = recorder.physicsSteps;
  RunFrames(world, 60);  // one second
  // Fifty steps in a second make each step 0.02 s long, whatever the frame rate is.
  EXPECT_EQ(recorder.physicsSteps - before, 50);
  world.setTimeScale(0.0f);
  RunFrames(world, 60);
  EXPECT_EQ(recorder.physicsSteps - before, 50);
  // Scaled time stands still while the unscaled frame length is still reported, for whatever must
  // move during a pause.
  EXPECT_FLOAT_EQ(world.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), kFrame);
}

}  // namespace
}  // namespace sv
