// The first start's "How old are you?" on the real start menu: who is asked, what each answer
// plays, and that a save from before the question keeps its level and is never asked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "menus/FirstStart.h"
#include "menus/MenuFixture.h"
#include "parents/LanguageChoice.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Speech.h"
#include "state/LearnerProgress.h"
#include "state/ParentSettings.h"
#include "state/ProgressRecord.h"
#include "support/RefusingStore.h"

namespace sv {
namespace {

using FirstStart = testing::MenuTest;

// What a save may already hold; each one means a child has played here before.
struct OldSave {
  const char* what;
  std::function<void()> make;
};

TEST_F(FirstStart, ANewInstallationIsAskedAndASaveFromBeforeNeverIs) {
  const OldSave saves[] = {
      {"a new installation", [] {}},
      {"only the plot a first start draws", [] { Preferences::SetInt("m_now_Number_Ground", 3); }},
      {"the language and its signs a first start takes", [] { StartLanguage({"de_DE.UTF-8"}); }},
      {"coins", [] { Preferences::SetInt("m_now_Money", 40); }},
      {"a build", [] { Preferences::SetString("m_now_Name_House", "newhouse"); }},
      {"a parent's level", [] { Preferences::SetInt(settingkeys::kLevel, static_cast<int32_t>(Level::Explorer)); }},
      {"played days", [] { RecordAnswer(0, true); }},
      {"an earlier skip", [] { Preferences::SetInt(settingkeys::kAge, 0); }},
  };
  for (const OldSave& save : saves) {
    SCOPED_TRACE(save.what);
    Preferences::Use(nullptr);
    GameData::ResetToStartValues();
    save.make();
    const int32_t level = Preferences::GetInt(settingkeys::kLevel, 2);
    const bool fresh = std::string(save.what).find("first start") != std::string::npos ||
                       std::string(save.what) == "a new installation";
    openMenuPastSplash();
    EXPECT_EQ(active("Panel_Age"), fresh);
    EXPECT_EQ(static_cast<int32_t>(CurrentLevel()), level) << "the level stays until the child answers";
  }
}

TEST_F(FirstStart, EachAnswerPlaysItsLevelAndTheCardIsNotAskedAgain) {
  struct Case {
    const char* button;
    Level level;
    int32_t age;
  };
  const Case cases[] = {
      {"Button_Age_5", Level::JustRight, 5}, {"Button_Age_6", Level::JustRight, 6},
      {"Button_Age_7", Level::JustRight, 7}, {"Button_Age_8", Level::JustRight, 8},
      {"Button_Age_9", Level::Classic, 9},   {"Button_Age_Skip", Level::Classic, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Preferences::Use(nullptr);
    GameData::ResetToStartValues();
    openMenuPastSplash();
    ASSERT_TRUE(tap(c.button));
    frames(1);
    EXPECT_FALSE(active("Panel_Age"));
    EXPECT_EQ(CurrentLevel(), c.level);
    EXPECT_EQ(ChildAge(), c.age);
    EXPECT_EQ(Preferences::GetInt(settingkeys::kAge, -1), AgeSetting(c.age));
    // The model starts at that age's own rating, before any answer.
    if (c.level == Level::JustRight) EXPECT_DOUBLE_EQ(CurrentLearner().rating(), StartingRating(c.age));
    openMenuPastSplash();
    EXPECT_FALSE(active("Panel_Age")) << "asked once";
  }
}

// The question is read aloud once the splash has lifted; the speaker button reads it again. A
// store that refuses the answer keeps the card, so nothing is lost and the child can answer again.
TEST_F(FirstStart, TheQuestionIsReadAloudAndARefusedAnswerKeepsTheCard) {
  auto speech = std::make_unique<RecordingSpeech>();
  const RecordingSpeech& voice = *speech;
  world.service<Audio>().useSpeech(std::move(speech));
  auto refusing = std::make_unique<testing::RefusingStore>();
  testing::RefusingStore& store = *refusing;
  Preferences::Use(std::move(refusing));
  openMenu();
  seconds(3.5f);
  EXPECT_TRUE(voice.said().empty()) << "not under the splash";
  seconds(0.7f);
  ASSERT_EQ(voice.said().size(), 1u);
  EXPECT_EQ(voice.said()[0], "How old are you?");
  ASSERT_TRUE(tap("Button_Speak"));
  EXPECT_EQ(voice.said().size(), 2u);

  store.refuse({testing::Refusal::Kind::Everything});
  ASSERT_TRUE(tap("Button_Age_6"));
  EXPECT_TRUE(active("Panel_Age"));
  EXPECT_EQ(CurrentLevel(), Level::Classic);
  EXPECT_EQ(ChildAge(), 0);
  store.refuse({});
  ASSERT_TRUE(tap("Button_Age_6"));
  EXPECT_FALSE(active("Panel_Age"));
  EXPECT_EQ(CurrentLevel(), Level::JustRight);
}

}  // namespace
}  // namespace sv
