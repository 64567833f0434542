#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/AdsController.h"
#include "menus/MenuFixture.h"
#include "menus/ScopedVariable.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Settings.h"
#include "scenes/ChildrenTemplates.h"
#include "scenes/LanguageTemplates.h"
#include "scenes/ParentsTemplates.h"
#include "scenes/StartMenuScene.h"
#include "support/LayoutCheck.h"
#include "town/GamePlay.h"

namespace sv {
namespace {

using testing::kTownIndex;

using MenuStart = testing::MenuTest;

TEST_F(MenuStart, SplashCoversTheMenuForFourSecondsThenRevealsThePlayerAndGoes) {
  openMenu();
  EXPECT_TRUE(active("Splash"));
  EXPECT_FALSE(active("Player"));
  seconds(3.9f);
  EXPECT_TRUE(active("Splash"));
  EXPECT_FALSE(active("Player"));
  tap("Button_Shop");
  EXPECT_EQ(find("SelectionPanel"), nullptr) << "the splash is modal";
  seconds(0.2f);
  EXPECT_EQ(find("Splash"), nullptr);
  EXPECT_TRUE(active("Player"));
  EXPECT_TRUE(active("Character"));
  ASSERT_TRUE(tap("Button_Shop"));
  EXPECT_NE(find("SelectionPanel"), nullptr);
}

TEST_F(MenuStart, StartReloadsTheSavedProgress) {
  Preferences::SetInt("m_now_Money", 120);
  Preferences::SetInt("m_number_Character", 4);
  Preferences::SetInt("m_now_Number_Ground", 2);
  openMenu();
  EXPECT_EQ(GameData::m_money, 120);
  EXPECT_EQ(GameData::m_characterChoice, 4);
  EXPECT_EQ(GameData::m_plot, 2);
}

TEST_F(MenuStart, MenuShowsTheChosenCharacterAndFollowsANewChoice) {
  Preferences::SetInt("m_number_Character", 3);
  openMenuPastSplash();
  Node& character = find("Character")->node();
  for (int i = 0; i < character.childCount(); ++i)
    EXPECT_EQ(character.child(i)->object().activeSelf(), i == 3) << "model " << i;
  ASSERT_TRUE(tap("Button_Shop"));
  ASSERT_TRUE(tap("Row0"));  // character 1
  frames(1);
  EXPECT_TRUE(character.child(1)->object().activeSelf());
  EXPECT_FALSE(character.child(3)->object().activeSelf());
}

TEST_F(MenuStart, WithoutAdControllerTheGiftButtonKeepsItsState) {
  openMenu();
  find("AdsController")->remove();
  frames(1);
  ASSERT_EQ(AdsController::Instance(), nullptr);
  for (bool shown : {true, false, true}) {
    find("Button_Gift")->setActive(shown);
    frames(3);
    EXPECT_EQ(find("Button_Gift")->activeSelf(), shown);
  }
}

TEST_F(MenuStart, GiftButtonIsHiddenInTheFirstFrameWhileNoStartGiftAdIsLoaded) {
  openMenu();
  ASSERT_NE(AdsController::Instance(), nullptr);
  EXPECT_FALSE(AdsController::Instance()->IsLoaded(AdSlot::Gift_Start));
  EXPECT_FALSE(find("Button_Gift")->activeSelf());
  find("Button_Gift")->setActive(true);  // shown by something else: the rule hides it again
  frames(1);
  EXPECT_FALSE(find("Button_Gift")->activeSelf());
}

TEST_F(MenuStart, GiftButtonFollowsTheStartGiftAdWithinOneFrameAndTheGiftPays) {
  Preferences::SetInt("m_now_Money", 10);
  openMenu();
  std::shared_ptr<RewardedAd> giftStart = scriptedAds.latest(settings::AdUnitId(AdSlot::Gift_Start));
  ASSERT_NE(giftStart, nullptr) << "the controller loads the start gift when the menu opens";
  EXPECT_FALSE(find("Button_Gift")->activeSelf());
  scriptedAds.finishLoading(*giftStart);
  frames(1);  // loaded is delivered in the input stage, before the menu's frame hook
  EXPECT_TRUE(find("Button_Gift")->activeSelf());

  seconds(4.2f);
  ASSERT_TRUE(tap("Button_Gift"));
  ASSERT_TRUE(tap("Button_Earn"));
  EXPECT_EQ(find("GiftPanel"), nullptr) << "Earn removes the panel at once";
  frames(1);
  EXPECT_FALSE(find("Button_Gift")->activeSelf()) << "a shown ad is used up";
  scriptedAds.earnReward(*giftStart);
  scriptedAds.close(*giftStart);
  frames(2);
  EXPECT_EQ(GameData::m_money, 60);
  ASSERT_TRUE(active("EarnedPanel"));
  ASSERT_TRUE(tap("Button_Close"));
  EXPECT_EQ(find("EarnedPanel"), nullptr);
}

TEST_F(MenuStart, EarnAndCloseRemoveTheGiftPanelAtOnce) {
  openMenuPastSplash();
  find("Button_Gift")->setActive(true);
  for (const char* button : {"Button_Earn", "Button_Close"}) {
    menu().Click_Button_Gift();
    frames(1);
    ASSERT_TRUE(active("GiftPanel"));
    ASSERT_TRUE(tap(button));
    EXPECT_EQ(find("GiftPanel"), nullptr) << button;
  }
}

TEST_F(MenuStart, ReturningFromTheTownReloadsProgressAndKeepsTheStoredPlot) {
  openMenuPastSplash();
  const int plot = GameData::m_plot;
  ASSERT_GE(plot, 1);
  ASSERT_EQ(Preferences::GetInt("m_now_Number_Ground"), plot);
  ASSERT_TRUE(tap("Button_Play"));
  seconds(1.2f);
  ASSERT_EQ(world.sceneBuildIndex(), kTownIndex);
  EXPECT_EQ(GameData::m_plot, plot);

  Preferences::SetInt("m_now_Money", 75);  // saved in the town
  GameData::m_money = -999;                // and something only in memory
  GameData::m_plot = 0;
  world.loadScene(kStartMenuBuildIndex);
  frames(2);
  EXPECT_EQ(world.sceneBuildIndex(), kStartMenuBuildIndex);
  EXPECT_TRUE(active("Splash")) << "the splash runs again";
  EXPECT_EQ(GameData::m_money, 75);
  EXPECT_EQ(GameData::m_plot, plot);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground"), plot);
  EXPECT_NE(AdsController::Instance(), nullptr) << "the first controller survives, the new one went";
  int controllers = 0;
  for (SceneObject* object : world.objects()) controllers += object->get<AdsController>() != nullptr;
  EXPECT_EQ(controllers, 1);
}

TEST_F(MenuStart, RateRefusesAnApplicationIdThatIsNotAPackageName) {
  openMenuPastSplash();
  for (const char* id : {"com.sumville;xdg-open http://evil", "sumville", "com..sumville", "com.sumville/../x",
                         "1com.sumville", "com.sumville&id=other"}) {
    testing::ScopedVariable appId("SUMVILLE_APP_ID", id);
    DebugLog::Capture log;
    ASSERT_TRUE(tap("Button_Rate"));
    ASSERT_TRUE(answerGate());
    EXPECT_EQ(log.count("is not a package name"), 1u) << id << "\n" << log.text();
    EXPECT_EQ(log.lines().size(), 1u) << id << ": nothing may be handed to an opener\n" << log.text();
  }
}

TEST_F(MenuStart, StoreLinkNamesTheApplicationId) {
  EXPECT_EQ(StoreLinkFor("com.sumville.mathtown"), "market://details?id=com.sumville.mathtown");
  EXPECT_EQ(StoreLinkFor(settings::ApplicationId()), "market://details?id=com.sumville.mathtown");
  DebugLog::Capture log;
  EXPECT_EQ(StoreLinkFor("com.sumville mathtown"), "");
  EXPECT_EQ(log.count("SUMVILLE_APP_ID"), 1u) << "the line names the setting to fix: " << log.text();
}

TEST_F(MenuStart, MenuAndItsPanelsFitWithoutOverlapsAndWithFingerSizedButtons) {
  for (Vec2 screen : {Vec2(1920, 1080), Vec2(2340, 1080), Vec2(1280, 720)}) {
    world.service<Interface>().setScreenSize(screen);
    world.loadSceneNow(kStartMenuBuildIndex);
    // The loading screen and the splash are checked as they show.
    find("Panel_Loading")->setActive(true);
    std::vector<std::string> faults;
    for (const char* top : {"StartMenu", "Panel_Loading", "Splash"})
      testing::CheckLayout(*find(top)->get<Rect>(), faults);
    const std::pair<Template, float> panels[] = {
        {SelectionPanelTemplate(), kit::kMinTouch}, {GiftPanelTemplate(), kit::kMinTouch},
        {EarnedPanelTemplate(), kit::kMinTouch}, {ParentsGateTemplate(), kit::kMinTouch},
        {ParentsCornerTemplate(), kit::kMinAdultTouch}, {FamilyPanelTemplate(), kit::kMinAdultTouch},
        {LanguagePageTemplate(), kit::kMinAdultTouch},
        {ChildChooserTemplate(0.0f), kit::kMinTouch}};
    for (const auto& [panel, minTouch] : panels) {
      SceneObject& opened = world.clone(panel);
      if (SceneObject* list = find("List_Character"))  // every mark shown, to check them all
        for (Node* row : list->node().children()) row->find("Tick")->object().setActive(true);
      testing::CheckLayout(*opened.get<Rect>(), faults, {}, minTouch);
      opened.remove();
    }
    world.loadSceneNow(kTownIndex);
    testing::CheckLayout(*find("HelpPanel")->get<Rect>(), faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault << " at " << screen.x << "x" << screen.y;
  }
}

}  // namespace
}  // namespace sv
