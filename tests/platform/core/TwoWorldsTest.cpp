// Two worlds on two runtimes in one process, taking turns: neither sees the other's handles,
// preference store, random sequence or log captures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/services/Runtime.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

// Each frame: counts itself in the store, draws a number, logs a line. Reaches all three only
// through the static calls, as game code does.
class FrameTally : public Component {
 public:
  void onFrame() override {
    Preferences::SetInt("frames", Preferences::GetInt("frames") + 1);
    draws.push_back(SharedRandom::Range(0, 1000000));
    DebugLog::Log(object().name() + " counted a frame");
  }
  std::vector<int> draws;
};

TEST(TwoWorlds, TakingTurnsNeitherSeesTheOthersHandlesStoreDrawsOrLog) {
  Runtime first(5);
  auto firstWorld = std::make_unique<World>(first);
  SceneObject& a = firstWorld->create("A");
  FrameTally& tallyA = a.add<FrameTally>();
  Runtime second(5);  // made last: the static calls outside a frame reach this one
  World secondWorld;
  SceneObject& b = secondWorld.create("B");
  FrameTally& tallyB = b.add<FrameTally>();
  DebugLog::Capture secondLog;

  const Ref<SceneObject> refA(a), refB(b);
  ASSERT_EQ(refA.id().index, refB.id().index) << "the same slot in two tables";
  EXPECT_EQ(refA.get(), &a);
  EXPECT_EQ(refB.get(), &b);

  for (int i = 0; i < 3; ++i) firstWorld->advance(1.0f / 60.0f);
  secondWorld.advance(1.0f / 60.0f);

  EXPECT_EQ(&Runtime::Current(), &second) << "a frame gives back the runtime it found";
  EXPECT_EQ(first.preferences().readInt("frames"), 3);
  EXPECT_EQ(second.preferences().readInt("frames"), 1);
  EXPECT_EQ(Preferences::GetInt("frames"), 1);
  ASSERT_EQ(tallyA.draws.size(), 3u);
  ASSERT_EQ(tallyB.draws.size(), 1u);
  EXPECT_EQ(tallyA.draws[0], tallyB.draws[0]) << "same seed, separate sequences";
  EXPECT_EQ(secondLog.count("counted a frame"), 1u) << secondLog.text();
  EXPECT_EQ(secondLog.count("B counted"), 1u) << secondLog.text();

  // The first world goes: its references read absent, the second's are untouched.
  firstWorld.reset();
  EXPECT_EQ(refA.get(), nullptr);
  EXPECT_EQ(refB.get(), &b);
  secondWorld.advance(1.0f / 60.0f);
  EXPECT_EQ(Preferences::GetInt("frames"), 2);
}

}  // namespace
}  // namespace sv
