// The parents' corner on the real start menu and the rules its settings set in the challenges.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "ads/AdsController.h"
#include "challenges/BookScript.h"
#include "challenges/LightningMath.h"
#include "maths/QuestionText.h"
#include "menus/MenuFixture.h"
#include "parents/ParentsCorner.h"
#include "parents/ProgressReport.h"
#include "platform/audio/Audio.h"
#include "platform/input/Touches.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/Interface.h"
#include "scenes/BookTemplate.h"
#include "scenes/LightningMathTemplate.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "scenes/ParentsTemplates.h"
#include "session/ScriptRunner.h"
#include "learning/SavedLearnerModel.h"
#include "state/LearnerProgress.h"
#include "state/ParentSettings.h"
#include "state/ProgressRecord.h"
#include "support/HudFixture.h"
#include "support/RefusingStore.h"

namespace sv {
namespace {

class ParentsCornerTest : public testing::MenuTest {
 protected:
  Color face(const char* button) { return find(button)->get<Image>()->color; }
  // Holds "Hold to erase" past its two seconds, as a parent does.
  void holdErase() {
    Touches& touches = world.service<Touches>();
    const Vec2 centre = world.service<Interface>().screenCenterOf(*find("Button_StartAgain_Hold")->get<Rect>());
    touches.press(5, centre);
    seconds(2.2f);
    touches.release(5, centre);
    frames(1);
  }
};

TEST_F(ParentsCornerTest, EveryChoiceIsSavedShownAndKeptAcrossALoad) {
  openCorner();
  struct Case {
    const char* button;
    const char* key;
    int32_t value;
  };
  const Case cases[] = {
      {"Button_Level_Starter", settingkeys::kLevel, 0}, {"Button_Level_Explorer", settingkeys::kLevel, 1},
      {"Button_Level_JustRight", settingkeys::kLevel, 3},
      {"Button_Time_Relaxed", settingkeys::kTime, 1},       {"Button_Time_Off", settingkeys::kTime, 2},
      {"Button_Videos_Off", settingkeys::kVideos, 0},       {"Button_Signs_Colon", settingkeys::kSigns, 1},
      {"Button_Sound", settingkeys::kSound, 0},             {"Button_Music", settingkeys::kMusic, 0},
      {"Button_Voice", settingkeys::kVoice, 0},             {"Button_Steering_Stick", settingkeys::kSteering, 2},
      {"Button_Map_North", settingkeys::kMap, 2},
      {"Button_Goal_Questions", settingkeys::kGoal, 1},
  };
  const Color unpicked = find("Panel_ParentsCorner")->get<ParentsCorner>()->m_unpickedColor;
  ASSERT_NE(unpicked, palette::kGreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(tap(c.button));
    EXPECT_EQ(Preferences::GetInt(c.key, -1), c.value);
    EXPECT_EQ(SettingValue(c.key), c.value);
    // A value button turns green when picked; an on/off one is green while on.
    const bool toggle = std::string(c.button).find('_', 7) == std::string::npos;
    EXPECT_EQ(face(c.button), toggle ? unpicked : palette::kGreen);
  }
  EXPECT_EQ(face("Button_Level_Classic"), unpicked);
  EXPECT_EQ(face("Button_Level_Starter"), unpicked);
  std::map<std::string, int32_t> last;
  for (const Case& c : cases) last[c.key] = c.value;
  GameData::ResetToStartValues();
  GameData::Load();
  for (const auto& [key, value] : last) EXPECT_EQ(SettingValue(key), value) << key;
  // The sounds were turned off by one tap each, the mixer with them, as from the pause curtain;
  // another tap turns one on again.
  Audio& audio = world.service<Audio>();
  EXPECT_FALSE(audio.enabled(Bus::Effects));
  EXPECT_FALSE(audio.enabled(Bus::Music));
  EXPECT_FALSE(audio.enabled(Bus::Voice));
  ASSERT_TRUE(tap("Button_Sound"));
  EXPECT_EQ(Preferences::GetInt(settingkeys::kSound, -1), 1);
  EXPECT_TRUE(audio.enabled(Bus::Effects));
}

// The age and the reach step through their values on one button each, showing the one in use. A
// new age mends a wrong tap at the first start: the model's stages follow it, what it learnt stays.
TEST_F(ParentsCornerTest, TheAgeAndTheReachStepAndANewAgeKeepsWhatTheModelLearnt) {
  ASSERT_TRUE(GameData::SetChoices({{&GameData::m_setting_Age, AgeSetting(8)}}));
  LearnedAnswer answer;
  answer.item = FactItemOfQuestion("6 * 7");
  answer.rightAnswer = 42;
  answer.right = true;
  answer.seconds = 2.0;
  ASSERT_TRUE(RecordLearnedAnswer(2, answer));
  openCorner();
  EXPECT_EQ(find("Text_Age")->get<Label>()->text, "8");
  EXPECT_EQ(find("Text_Reach")->get<Label>()->text, "the book's forms");
  const char* ages[] = {"9+", "5", "6"};
  for (const char* age : ages) {
    ASSERT_TRUE(tap("Button_Age"));
    EXPECT_EQ(find("Text_Age")->get<Label>()->text, age);
  }
  EXPECT_EQ(ChildAge(), 6);
  EXPECT_EQ(Preferences::GetInt(settingkeys::kAge, -1), AgeSetting(6));
  const ReadLearnerModelResult saved = ReadLearnerModel(Preferences::GetString("m_learning_Model"));
  ASSERT_FALSE(saved.damaged);
  EXPECT_EQ(saved.model.age(), 6);
  EXPECT_EQ(saved.model.answers(), 1) << "what was learnt stays";
  EXPECT_NE(saved.model.record(answer.item), nullptr);

  const char* reaches[] = {"+ -", "\xC3\x97 \xC3\xB7", "the book's forms"};
  for (int32_t reach = 0; reach < 3; ++reach) {
    ASSERT_TRUE(tap("Button_Reach"));
    EXPECT_EQ(find("Text_Reach")->get<Label>()->text, reaches[reach]);
    EXPECT_EQ(Preferences::GetInt(settingkeys::kReach, -1), reach);
  }
}

TEST_F(ParentsCornerTest, ANewInstallationPlaysTheClassicGame) {
  GameData::Load();
  EXPECT_EQ(CurrentLevel(), Level::Classic);
  EXPECT_EQ(CurrentTimeRule(), TimeRule::Normal);
  EXPECT_TRUE(VideosOn());
  EXPECT_STREQ(DivisionSign(), "\xC3\xB7");
  // A damaged setting reads as the new installation's value, and says so.
  Preferences::SetInt(settingkeys::kLevel, 7);
  DebugLog::Capture log;
  GameData::Load();
  EXPECT_EQ(CurrentLevel(), Level::Classic);
  EXPECT_EQ(log.count("m_setting_Level"), 1u) << log.text();
}

// Steering and the map's turning follow the level until a parent picks one (a save from before
// these choices has neither key), and the corner shows the way the level has them.
TEST_F(ParentsCornerTest, SteeringAndTheMapFollowTheLevelUntilAParentPicks) {
  struct Case {
    int32_t level;
    bool easy;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.level);
    Preferences::SetInt(settingkeys::kLevel, c.level);
    GameData::Load();
    EXPECT_EQ(SettingValue(settingkeys::kSteering), kAsTheLevel);
    EXPECT_EQ(EasySteering(), c.easy);
    EXPECT_EQ(MapTurnsWithView(), c.easy);
    EXPECT_EQ(ShownSettingValue(settingkeys::kSteering), c.easy ? kChosenOn : kChosenOff);
  }
  openCorner();
  EXPECT_EQ(face("Button_Steering_Stick"), palette::kGreen) << "Classic, as the level was left";
  ASSERT_TRUE(tap("Button_Level_Starter"));
  EXPECT_EQ(face("Button_Steering_Easy"), palette::kGreen) << "follows the level at once";
  EXPECT_EQ(face("Button_Map_Turns"), palette::kGreen);
  ASSERT_TRUE(tap("Button_Steering_Stick"));
  ASSERT_TRUE(tap("Button_Level_Explorer"));
  EXPECT_FALSE(EasySteering()) << "a parent's pick outlasts a change of level";
  EXPECT_TRUE(MapTurnsWithView());
  EXPECT_EQ(face("Button_Steering_Stick"), palette::kGreen);
}

TEST_F(ParentsCornerTest, VideosOffLoadsNoAdAndOffersNone) {
  openCorner();
  for (const auto& ad : scriptedAds.ads()) scriptedAds.finishLoading(*ad);
  frames(1);
  ASSERT_TRUE(AdsController::Instance()->IsLoaded(AdSlot::Gift_Start));
  ASSERT_TRUE(tap("Button_Videos_Off"));
  const size_t loads = scriptedAds.loads().size();
  EXPECT_FALSE(AdsController::Instance()->IsLoaded(AdSlot::Gift_Start));
  ASSERT_TRUE(tap("Button_Corner_Close"));
  frames(2);
  EXPECT_FALSE(active("Button_Gift")) << "the start menu offers no gift video";
  // Another visit of the menu and ten minutes on it ask for no ad either.
  world.loadSceneNow(kStartMenuBuildIndex);
  seconds(600.0f);
  EXPECT_EQ(scriptedAds.loads().size(), loads);
  EXPECT_FALSE(active("Button_Gift"));
  // Turned on again, the ads load as before.
  ASSERT_TRUE(tap("Button_Parents"));
  ASSERT_TRUE(answerGate());
  frames(1);
  ASSERT_TRUE(tap("Button_Videos_On"));
  EXPECT_EQ(scriptedAds.loads().size(), loads + 4);
}

TEST_F(ParentsCornerTest, StartAgainErasesOnlyWhenHeldForTwoSeconds) {
  Preferences::SetInt("m_now_Money", 500);
  Preferences::SetString("m_now_Name_House", "newhouse");
  Preferences::SetInt("m_number_Character", 3);
  Preferences::SetInt(settingkeys::kLevel, 0);
  RecordAnswer(0, true);
  openCorner();
  ASSERT_TRUE(tap("Button_StartAgain"));
  EXPECT_TRUE(active("Panel_StartAgain"));
  EXPECT_EQ(GameData::m_money, 500);
  ASSERT_TRUE(tap("Button_StartAgain_No"));
  EXPECT_FALSE(active("Panel_StartAgain"));
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 500);

  ASSERT_TRUE(tap("Button_StartAgain"));
  // Taps, however many, only say how it works.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(tap("Button_StartAgain_Hold"));
  EXPECT_EQ(find("Text_EraseNote")->get<Label>()->text, "Hold the button to erase");
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 500);
  Interface& ui = world.service<Interface>();
  Touches& touches = world.service<Touches>();
  const Vec2 centre = ui.screenCenterOf(*find("Button_StartAgain_Hold")->get<Rect>());
  const auto hold = [&](float seconds, Vec2 slideTo) {
    touches.press(5, centre);
    frames(1);
    this->seconds(seconds * 0.5f);
    touches.move(5, slideTo);
    this->seconds(seconds * 0.5f);
    touches.release(5, slideTo);
    frames(1);
  };
  // Let go early, or slid off the button half way: nothing is erased, and the bar empties.
  hold(1.8f, centre);
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 500);
  EXPECT_EQ(find("Slider_Erase")->get<Slider>()->value(), 0.0f);
  hold(3.0f, centre + Vec2(0.0f, 400.0f));
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 500);
  EXPECT_TRUE(active("Panel_StartAgain"));

  // Held: the bar fills, and at two seconds the progress goes.
  touches.press(5, centre);
  seconds(1.0f);
  EXPECT_NEAR(find("Slider_Erase")->get<Slider>()->value(), 0.5f, 0.05f);
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 500);
  seconds(1.1f);
  touches.release(5, centre);
  frames(1);
  EXPECT_FALSE(active("Panel_StartAgain"));
  EXPECT_EQ(Preferences::GetInt("m_now_Money", -1), 0);
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(GameData::m_houseName, "");
  EXPECT_EQ(GameData::m_characterChoice, 0);
  EXPECT_GE(GameData::m_plot, 1) << "a new plot is drawn at once";
  EXPECT_TRUE(ReadProgressDays().empty());
  EXPECT_EQ(CurrentLevel(), Level::Starter) << "the parent's settings stay";
}

// A child's taps go where the start menu's and the gate's buttons are: erasing is nowhere there.
TEST_F(ParentsCornerTest, StartAgainAndEraseAreNowhereUnderAMenuOrGateButton) {
  world.service<Interface>().setScreenSize({1920, 1080});
  openMenuPastSplash();
  std::vector<std::pair<std::string, Box>> buttons;
  const auto collect = [&] {
    for (Rect* rect : world.service<Interface>().drawOrder())
      if (rect->object().get<Pressable>()) buttons.emplace_back(rect->object().name(), rect->box());
  };
  find("Button_Gift")->setActive(true);  // shown whenever its video is ready
  collect();
  ASSERT_TRUE(tap("Button_Parents"));
  collect();
  ASSERT_TRUE(answerGate());
  frames(1);
  ASSERT_TRUE(tap("Button_StartAgain"));
  ASSERT_GE(buttons.size(), 18u);
  for (const char* name : {"Button_StartAgain", "Button_StartAgain_Hold"}) {
    const Box erase = find(name)->get<Rect>()->box();
    for (const auto& [other, box] : buttons) {
      const bool overlap = erase.min.x < box.max.x && box.min.x < erase.max.x && erase.min.y < box.max.y &&
                           box.min.y < erase.max.y;
      EXPECT_FALSE(overlap) << name << " lies under " << other;
    }
  }
}

// Saving refuses the erase (a nearly full disk): nothing is erased, in the store or on screen,
// and the parent is told so on the question, which stays.
TEST_F(ParentsCornerTest, StartAgainThatCannotBeSavedErasesNothingAndSaysSo) {
  auto refusing = std::make_unique<testing::RefusingStore>();
  testing::RefusingStore& store = *refusing;
  Preferences::Use(std::move(refusing));
  Preferences::SetInt("m_now_Money", 500);
  Preferences::SetString("m_now_Name_House", "newhouse");
  Preferences::SetInt("m_now_Number_Ground", 4);
  RecordAnswer(0, true);
  openCorner();
  const std::string report = GameData::m_progressDays;
  store.refuse({testing::Refusal::Kind::Units});
  ASSERT_TRUE(tap("Button_StartAgain"));
  holdErase();
  EXPECT_TRUE(active("Panel_StartAgain"));
  SceneObject* line = world.findObject("Text_EraseNote");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->get<Label>()->text, kNothingErased);
  EXPECT_EQ(GameData::m_money, 500);
  EXPECT_EQ(GameData::m_houseName, "newhouse");
  EXPECT_EQ(GameData::m_plot, 4);
  EXPECT_EQ(GameData::m_progressDays, report);
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 500);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground"), 4);

  store.refuse({});
  holdErase();
  EXPECT_FALSE(active("Panel_StartAgain"));
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground"), GameData::m_plot) << "the new plot is saved";
}

// --- the settings in the challenges ------------------------------------------------------------

class ParentsRules : public testing::HudTest {
 protected:
  ~ParentsRules() override { SetProgressTodayForTests(std::nullopt); }
};

TEST_F(ParentsRules, TheTimeRuleSetsBothClocks) {
  struct Case {
    TimeRule rule;
    float book;       // seconds on the book's clock when it opens
    float lightning;  // seconds for a lightning question
  };
  for (const Case& c : {Case{TimeRule::Normal, 45, 10}, Case{TimeRule::Relaxed, 90, 20}}) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    ASSERT_TRUE(SaveSetting(settingkeys::kTime, static_cast<int32_t>(c.rule)));
    SceneObject& book = world.clone(BookTemplate());
    EXPECT_EQ(BookScript::Instance()->m_secondsLeft, c.book);
    book.remove();
    SceneObject& lightning = world.clone(LightningMathTemplate());
    EXPECT_EQ(lightning.get<LightningMath>()->m_secondsLeft, c.lightning);
    lightning.remove();
    frames(1);
  }
  // Off: no clock runs, and nothing ends until the child has answered.
  ASSERT_TRUE(SaveSetting(settingkeys::kTime, static_cast<int32_t>(TimeRule::Off)));
  world.clone(BookTemplate());
  LightningMath& lightning = *world.clone(LightningMathTemplate()).get<LightningMath>();
  lightning.Click_Pause();  // the clock would run from here on
  seconds(300.0f);
  ASSERT_NE(BookScript::Instance(), nullptr);
  EXPECT_EQ(BookScript::Instance()->m_questionIndex, 0);
  EXPECT_FALSE(lightning.m_isEnd);
  EXPECT_EQ(labelText("Text_Time"), "No clock");
  // More time would be spent for nothing: the help stays in its stock.
  GameData::m_addTimeHelps = 2;
  BookScript::Instance()->Click_Button_AddTime();
  EXPECT_EQ(GameData::m_addTimeHelps, 2);
}

TEST_F(ParentsRules, VideosOffHidesTheBooksAndTheResultPanelsVideoButtons) {
  ASSERT_TRUE(SaveSetting(settingkeys::kVideos, 0));
  world.clone(BookTemplate());
  frames(1);
  EXPECT_FALSE(shown("Button_Watch"));
  EXPECT_FALSE(shown("Button_Gift"));
  BookScript::Instance()->EndEvent();
  frames(1);
  EXPECT_FALSE(shown("Button_Reward_X2"));
  EXPECT_FALSE(shown("Button_Revive"));
  EXPECT_TRUE(shown("Button_Close"));
}

TEST_F(ParentsRules, TheQuestionIsShownWithTheParentsDivisionSign) {
  ASSERT_TRUE(SaveSetting(settingkeys::kLevel, static_cast<int32_t>(Level::Explorer)));
  for (const char* sign : {":", "\xC3\xB7"}) {
    ASSERT_TRUE(SaveSetting(settingkeys::kSigns, std::string(sign) == ":" ? 1 : 0));
    bool sawDivision = false;
    for (int book = 0; book < 100 && !sawDivision; ++book) {
      SceneObject& opened = world.clone(BookTemplate());
      const std::string generated = BookScript::Instance()->m_question[0];
      EXPECT_EQ(labelText("Text_Question"), ShownQuestionText(generated, sign));
      sawDivision = generated.find(':') != std::string::npos;
      if (sawDivision) EXPECT_NE(labelText("Text_Question").find(std::string(" ") + sign + " "), std::string::npos);
      opened.remove();
      frames(1);
    }
    EXPECT_TRUE(sawDivision);
  }
}

// After a run scripted like a child's taps, the report counts exactly the answers given.
TEST_F(ParentsRules, TheReportAddsUpAfterAScriptedRun) {
  SetProgressTodayForTests(20811);
  ASSERT_TRUE(SaveSetting(settingkeys::kLevel, static_cast<int32_t>(Level::Explorer)));
  std::vector<std::string> dumps;
  ScriptRunner runner{world, [&](const std::string& line) { dumps.push_back(line); }};
  auto run = [&](const std::string& text) {
    std::istringstream in(text);
    const ScriptResult result = runner.run(in);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
  };
  std::array<int32_t, 4> asked{};
  std::array<int32_t, 4> right{};
  const int32_t moneyBefore = GameData::m_money;

  // A book: the script types 7 for every question (right only when the answer is 7).
  BookScript& book = *world.clone(BookTemplate()).get<BookScript>();
  for (int question = 0; question < 3; ++question) {
    const int op = QuestionOperation(book.m_question[static_cast<size_t>(question)]);
    ++asked[static_cast<size_t>(op)];
    if (book.m_answer[static_cast<size_t>(question)] == 7) ++right[static_cast<size_t>(op)];
    run("tap Button_Clear\ntap Button_7\ntap Button_OK\n");
  }
  run("wait 2\ntap Button_Close\nwait 0.5\n");

  // Lightning: the script always taps the first answer button.
  LightningMath& lightning = *world.clone(LightningMathTemplate()).get<LightningMath>();
  for (int question = 0; question < 3; ++question) {
    const int op = QuestionOperation(lightning.m_textQuestion);
    ++asked[static_cast<size_t>(op)];
    if (lightning.m_nowAnswer == "0") ++right[static_cast<size_t>(op)];
    // A wrong answer lights the right button for a moment before the next question comes.
    run("tap Button_Answer_0\nwait 1\n");
  }
  run("wait 2\ntap Button_Close\nwait 0.5\n");

  const ProgressReport report = MakeProgressReport(ReadProgressDays(), 20811);
  EXPECT_EQ(report.fortnight.asked, asked);
  EXPECT_EQ(report.fortnight.right, right);
  EXPECT_EQ(report.fortnight.earned - report.fortnight.spent, GameData::m_money - moneyBefore);
  // The corner shows the same figures in words.
  SceneObject& corner = world.clone(ParentsCornerTemplate());
  frames(1);
  EXPECT_EQ(labelText("Text_Week"), WeekInWords(report, OperationsOfLevel(Level::Explorer, CurrentReach())));
  EXPECT_EQ(TotalAsked(report.week), 6);
  corner.remove();
}

// A fortnight of Just right played through the headless script's commands, a day at a time
// (wait-days), some answers missed: the facts' page shows each table the child met, every fact
// coloured as the saved model has it, a tapped fact's history, and the line each evening's count.
TEST_F(ParentsRules, TheFactsGridAndTheFluentLineFollowTheModelOverAScriptedFortnight) {
  constexpr int32_t kFirstDay = 20800;
  SetProgressTodayForTests(kFirstDay);
  ASSERT_TRUE(GameData::SetChoices({{&GameData::m_levelSetting, static_cast<int32_t>(Level::JustRight)},
                                    {&GameData::m_setting_Age, AgeSetting(6)},
                                    {&GameData::m_setting_Reach, static_cast<int32_t>(Reach::PlusMinus)}}));
  ScriptRunner runner{world, [](const std::string&) {}};
  auto run = [&](const std::string& text) {
    std::istringstream in(text);
    const ScriptResult result = runner.run(in);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
  };
  std::array<int32_t, kReportDays> evenings{};
  int32_t asked = 0;
  for (int day = 0; day < kReportDays; ++day) {
    if (day > 0) run("wait-days 1\n");
    for (int book = 0; book < 2; ++book) {
      BookScript& script = *world.clone(BookTemplate()).get<BookScript>();
      for (int question = 0; question < 3; ++question) {
        const bool miss = (day + book + question) % 4 == 0;
        std::string taps = "tap Button_Clear\n";
        for (char digit : std::to_string(script.m_answer[static_cast<size_t>(question)] + (miss ? 1 : 0)))
          taps += std::string("tap Button_") + digit + "\n";
        run(taps + "tap Button_OK\n");
        ++asked;
      }
      run("wait 2\ntap Button_Close\nwait 0.5\n");
    }
    evenings[static_cast<size_t>(day)] = FluentFacts(CurrentLearner());
  }
  ASSERT_EQ(ProgressToday(), kFirstDay + kReportDays - 1);
  const LearnerModel& model = CurrentLearner();
  ASSERT_EQ(model.answers(), asked);
  EXPECT_GT(evenings.back(), evenings.front()) << "a fortnight makes facts fluent";

  SceneObject& opened = world.clone(ParentsCornerTemplate());
  frames(1);
  const ParentsCorner& corner = *opened.get<ParentsCorner>();
  const ProgressReport report = MakeProgressReport(ReadProgressDays(), ProgressToday(), FluentFacts(model));
  EXPECT_EQ(report.fluent, evenings);
  EXPECT_EQ(labelText("Text_Fluent"), FluentInWords(report));
  run("tap Button_Facts\n");
  const char* const signs[] = {"Plus", "Minus", "Times"};
  int tables = 0;
  for (int32_t sign = 0; sign < kFactSigns; ++sign) {
    run(std::string("tap Button_Sign_") + signs[sign] + "\n");
    for (int32_t table = 0; table < kFactTables; ++table) {
      const std::string tab = "Button_Table_" + std::to_string(table);
      const bool met = TableMet(model, static_cast<FactSign>(sign), table);
      EXPECT_EQ(shown(tab), met) << tab << " of " << signs[sign];
      if (!met) continue;
      ++tables;
      run("tap " + tab + "\n");
      const auto items = FactTable(static_cast<FactSign>(sign), table);
      for (size_t i = 0; i < items.size(); ++i) {
        const std::string cell = "Button_Fact_" + std::to_string(i);
        SCOPED_TRACE(FactText(items[i]));
        EXPECT_EQ(world.findObject(cell)->get<Image>()->color,
                  corner.m_masteryColors[static_cast<size_t>(model.mastery(items[i]))]);
        EXPECT_EQ(labelText(kit::LabelNameOf(cell)), FactText(items[i]));
        if (model.record(items[i]) && i % 3 == 0) {
          run("tap " + cell + "\n");
          EXPECT_EQ(labelText("Text_FactHistory"), FactHistoryInWords(model, items[i]));
        }
      }
    }
  }
  EXPECT_GT(tables, 0);
  EXPECT_FALSE(TableMet(model, FactSign::Times, 7)) << "up to + and - only";
  opened.remove();
}

}  // namespace
}  // namespace sv
