#include <gtest/gtest.h>

#include "state/Singleton.h"
#include "support/GameTest.h"

namespace sv {
namespace {

class Hud : public Singleton<Hud> {};
class Town : public Singleton<Town> {
 public:
  bool setUpRan = false;

 protected:
  void onCreate() override {
    Singleton<Town>::onCreate();
    setUpRan = true;
  }
};
class Ads : public PersistentSingleton<Ads> {
 public:
  int loadedSlots = 0;
};

using Singletons = testing::GameTest;

TEST_F(Singletons, TheFirstStaysAndASecondComponentGoesWhileItsObjectStays) {
  SceneObject& first = world.create("Hud1");
  Hud& kept = first.add<Hud>();
  SceneObject& second = world.create("Hud2");
  Hud& dropped = second.add<Hud>();
  EXPECT_EQ(Hud::Instance(), &kept);
  EXPECT_TRUE(dropped.removalRequested());
  frames(1);
  EXPECT_NE(world.findObject("Hud2"), nullptr);
  EXPECT_EQ(second.get<Hud>(), nullptr);
  EXPECT_EQ(Hud::Instance(), &kept);
}

TEST_F(Singletons, SlotEmptiesWithItsSceneAndTheNextSceneRegisters) {
  world.registerScene(0, "Menu", [](World& w) { w.create("Ads").add<Ads>(); });
  world.registerScene(1, "Town", [](World& w) { w.create("GamePlay").add<Town>(); });
  world.loadSceneNow(0);
  Ads* ads = Ads::Instance();
  ASSERT_NE(ads, nullptr);
  ads->loadedSlots = 4;

  world.loadScene(1);
  frames(1);
  Town* firstTown = Town::Instance();
  ASSERT_NE(firstTown, nullptr);
  EXPECT_TRUE(firstTown->setUpRan);
  EXPECT_EQ(Ads::Instance(), ads);

  world.loadScene(0);
  frames(1);
  EXPECT_EQ(Town::Instance(), nullptr);
  EXPECT_EQ(Ads::Instance(), ads);  // the menu's new copy removed its own object
  EXPECT_EQ(Ads::Instance()->loadedSlots, 4);
  int adsObjects = 0;
  for (SceneObject* object : world.objects()) adsObjects += object->name() == "Ads";
  EXPECT_EQ(adsObjects, 1);

  world.loadScene(1);
  frames(1);
  ASSERT_NE(Town::Instance(), nullptr);
}

TEST_F(Singletons, ARemovedInstanceReadsAbsentAtOnceAndTheNextCloneRegisters) {
  Template book([](World& w) -> SceneObject& {
    SceneObject& object = w.create("Book");
    object.add<Hud>();
    return object;
  });
  SceneObject& first = world.clone(book);
  first.remove();
  EXPECT_EQ(Hud::Instance(), nullptr);
  frames(1);
  SceneObject& second = world.clone(book);
  EXPECT_EQ(Hud::Instance(), second.get<Hud>());
}

}  // namespace
}  // namespace sv
