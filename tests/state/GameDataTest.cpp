#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/DebugLog.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "session/StateDump.h"
#include "learning/SavedLearnerModel.h"
#include "state/RefusedWriteCases.h"
#include "state/SavedFields.h"
#include "support/GameTest.h"
#include "support/RefusingStore.h"

namespace sv {
namespace {

using GameDataLoad = testing::GameTest;

TEST_F(GameDataLoad, EmptyStoreGivesStartValuesAndDrawsAndStoresThePlotOnce) {
  GameData::m_money = 99;      // in memory only: the load replaces it
  GameData::Load();
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(GameData::m_addTimeHelps, 0);
  EXPECT_EQ(GameData::m_changeQuestionHelps, 0);
  EXPECT_EQ(GameData::m_chooseAnswerHelps, 0);
  EXPECT_EQ(GameData::m_characterChoice, 0);
  EXPECT_EQ(GameData::m_houseName, "");
  EXPECT_EQ(GameData::m_tree1, "");
  EXPECT_EQ(GameData::m_hasCar + GameData::m_hasCat + GameData::m_hasDog, 0);
  const int plot = GameData::m_plot;
  EXPECT_GE(plot, 1);
  EXPECT_LE(plot, 5);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground", 0), plot);
  EXPECT_FALSE(Preferences::HasKey("IsHelp"));

  // Later loads keep the first draw, whatever the generator does meanwhile.
  for (uint64_t seed = 1; seed < 20; ++seed) {
    SharedRandom::Seed(seed);
    GameData::Load();
    EXPECT_EQ(GameData::m_plot, plot);
  }
}

// The table is what Load, the dump and the store check walk: a row that one of them skipped
// would show here as a value that does not come through.
TEST_F(GameDataLoad, EverySavedFieldLoadsDumpsAndIsCheckedAgainstTheStore) {
  // A value each field could hold that is not its default (and within 0..5 for plot and character;
  // 0, off, for a sound switch; a parent's setting's last choice, since 3 is beyond some of them).
  auto numberFor = [](const SavedField& field) {
    if (field.rule == LoadRule::Switch) return 0;
    return field.rule == LoadRule::Choice ? field.choices - 1 : 3;
  };
  // A learning model is read as one (a text that is none starts afresh), so it gets a real one.
  const std::string model = SaveLearnerModel(LearnerModel(7));
  // A language is read as one of the game's.
  auto textFor = [&](const SavedField& field) {
    if (field.rule == LoadRule::Language) return std::string("pl");
    return field.rule == LoadRule::Model ? model : std::string("2");
  };
  auto storedValue = [&](const SavedField& field) {
    return PreferenceEntry{std::string(field.name), field.kind, numberFor(field), textFor(field)};
  };
  for (const SavedField& field : SavedFields()) {
    if (!field.saved()) continue;
    const PreferenceEntry value = storedValue(field);
    if (field.kind == PreferenceKind::Int)
      Preferences::SetInt(value.key, value.intValue);
    else
      Preferences::SetString(value.key, value.stringValue);
  }
  GameData::Load();
  const std::string dump = DumpState(world);
  const std::string gameData = dump.substr(0, dump.find("\"prefs\""));
  for (const SavedField& field : SavedFields()) {
    SCOPED_TRACE(std::string(field.name));
    ASSERT_TRUE(field.number || field.text) << "every row names its GameData field";
    const PreferenceEntry held = field.current();
    const std::string shown =
        held.kind == PreferenceKind::Int ? std::to_string(held.intValue) : "\"" + held.stringValue + "\"";
    EXPECT_NE(gameData.find("\"" + std::string(field.name) + "\":" + shown), std::string::npos) << gameData;
    if (!field.saved()) {
      EXPECT_EQ(held, field.fallback()) << "a field that is never saved keeps its default";
      continue;
    }
    if (held.kind == PreferenceKind::Int)
      EXPECT_EQ(held.intValue, numberFor(field));
    else
      EXPECT_EQ(held.stringValue, textFor(field));
  }
  EXPECT_EQ(GameData::DisagreementWith(Preferences::Store().entries()), "");

  // A copy changed without saving is caught, for each field, naming its key.
  for (const SavedField& field : SavedFields()) {
    if (!field.saved()) continue;
    SCOPED_TRACE(std::string(field.name));
    if (field.number) ++*field.number;
    if (field.text) *field.text += "x";
    EXPECT_NE(GameData::DisagreementWith(Preferences::Store().entries()).find(field.name), std::string::npos);
    if (field.number) --*field.number;
    if (field.text) field.text->pop_back();
  }
  EXPECT_EQ(GameData::DisagreementWith(Preferences::Store().entries()), "");
}

TEST_F(GameDataLoad, ASoundSwitchThatIsNeitherOnNorOffLoadsAsOnAndIsSavedSo) {
  Preferences::SetInt("m_setting_Music", 7);
  Preferences::SetInt("m_setting_Voice", 0);
  DebugLog::Capture log;
  GameData::Load();
  EXPECT_TRUE(GameData::SoundSwitchOn(SoundSwitch::Music));
  EXPECT_EQ(Preferences::GetInt("m_setting_Music", -1), 1);
  EXPECT_EQ(log.count("\"m_setting_Music\" is 7"), 1u) << log.text();
  EXPECT_FALSE(GameData::SoundSwitchOn(SoundSwitch::Voice));
  EXPECT_TRUE(GameData::SoundSwitchOn(SoundSwitch::Sound)) << "absent is on";
}

TEST_F(GameDataLoad, AValueOfTheWrongKindLoadsAsTheDefaultAndTheCheckAgrees) {
  Preferences::SetString("m_now_Money", "lots");
  Preferences::SetInt("m_house_Tree_1", 7);
  GameData::Load();
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(GameData::m_tree1, "");
  EXPECT_EQ(GameData::DisagreementWith(Preferences::Store().entries()), "");
  GameData::Earn(30);  // the next save puts the right kind back
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), 30);
  EXPECT_EQ(GameData::DisagreementWith(Preferences::Store().entries()), "");
}

TEST_F(GameDataLoad, PlotAndCharacterOutsideTheirRangeReadAsAbsentWithALogLine) {
  struct Case {
    int storedPlot, storedCharacter;
    bool plotRedrawn;
    int character;
  };
  const Case cases[] = {{6, 0, true, 0}, {-1, 9, true, 0}, {5, -3, false, 0}, {1, 5, false, 5}};
  for (const Case& c : cases) {
    Preferences::Use(nullptr);
    Preferences::SetInt("m_now_Number_Ground", c.storedPlot);
    Preferences::SetInt("m_number_Character", c.storedCharacter);
    DebugLog::Capture log;
    GameData::Load();
    EXPECT_GE(GameData::m_plot, 1);
    EXPECT_LE(GameData::m_plot, 5);
    EXPECT_EQ(GameData::m_characterChoice, c.character);
    EXPECT_EQ(Preferences::GetInt("m_number_Character", -1), c.character) << "the store must agree";
    if (c.plotRedrawn) {
      EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground", 0), GameData::m_plot);
      EXPECT_EQ(log.count("m_now_Number_Ground"), 1u) << log.text();
    } else {
      EXPECT_EQ(GameData::m_plot, c.storedPlot);
    }
  }
}

TEST_F(GameDataLoad, CountsBeyondTwoBillionAreBroughtBackSoTheNextChangeCannotOverflow) {
  Preferences::SetInt("m_now_Money", INT32_MAX);
  Preferences::SetInt("m_now_Number_ChangeQuestion", INT32_MAX - 1);
  Preferences::SetInt("m_now_Number_AddTime", INT32_MIN);
  Preferences::SetInt("m_now_Number_ChooseAnswer", 2000000000);  // the limit itself stands
  DebugLog::Capture log;
  GameData::Load();
  EXPECT_EQ(GameData::m_money, 1000000000);
  EXPECT_EQ(GameData::m_changeQuestionHelps, 1000000000);
  EXPECT_EQ(GameData::m_addTimeHelps, -1000000000);
  EXPECT_EQ(GameData::m_chooseAnswerHelps, 2000000000);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), 1000000000);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_AddTime", 0), -1000000000);
  EXPECT_EQ(log.count("m_now_Money"), 1u) << log.text();
  EXPECT_EQ(log.lines().size(), 3u) << log.text();
  // What is earned after the repair is kept by the next load.
  GameData::Earn(60);
  GameData::Load();
  EXPECT_EQ(GameData::m_money, 1000000060);
}

using GameDataChanges = testing::GameTest;

// A purchase as a change: true when it was bought.
std::function<bool()> Buys(int32_t price, Build build) {
  return [=] { return GameData::Buy(price, build) == Purchase::Bought; };
}

// A change that spans keys reaches the store in one call, which the store commits whole (one
// SQLite transaction); split into single writes, a crash between them could keep a build
// without its price or one help of the gift.
TEST_F(GameDataChanges, EachChangeIsSavedAsOneUnitWithEveryKeyItTouches) {
  struct Case {
    const char* name;
    std::function<bool()> change;   // false when the change was refused
    std::vector<std::string> unit;  // empty: nothing reaches the store
    bool coins = false;             // the parents' report counts its coins, saved right after
  };
  const Case cases[] = {
      {"a win", [] { return GameData::Earn(30); }, {"m_now_Money"}, true},
      {"a fall into the water", [] { return GameData::Pay(10); }, {"m_now_Money"}, true},
      {"a lost result", [] { return GameData::PayResult(-20); }, {"m_now_Money"}, true},
      {"the house", Buys(5000, Build{Build::Item::House}), {"m_now_Money", "m_now_Name_House"}, true},
      {"the car", Buys(3000, Build{Build::Item::Car}), {"m_now_Money", "m_character_Has_Car"}, true},
      {"the cat", Buys(1000, Build{Build::Item::Cat}), {"m_now_Money", "m_house_Has_Cat"}, true},
      {"the dog", Buys(1000, Build{Build::Item::Dog}), {"m_now_Money", "m_house_Has_Dog"}, true},
      {"a tree in spot 0", Buys(300, Build::Tree(0, 1)), {"m_now_Money", "m_house_Tree_1"}, true},
      {"a tree in spot 1", Buys(300, Build::Tree(1, 0)), {"m_now_Money", "m_house_Tree_2"}, true},
      {"a build beyond the money", Buys(50000, Build{Build::Item::House}), {}},
      {"a help with none left", [] { return GameData::UseHelp(Help::AddTime); }, {}},
      {"the help gift",
       [] { return GameData::GiveHelpGift(); },
       {"m_now_Number_AddTime", "m_now_Number_ChangeQuestion", "m_now_Number_ChooseAnswer"}},
      {"a help used", [] { return GameData::UseHelp(Help::ChangeQuestion); }, {"m_now_Number_ChangeQuestion"}},
      {"a character", [] { return GameData::ChooseCharacter(4); }, {"m_number_Character"}},
      {"the first help panel", [] { return GameData::TakeFirstHelpShowing(); }, {"IsHelp"}},
      {"a later help panel", [] { return GameData::TakeFirstHelpShowing(); }, {}},
  };
  auto recorder = std::make_unique<testing::RefusingStore>();
  testing::RefusingStore& store = *recorder;
  Preferences::Use(std::move(recorder));
  Preferences::SetInt("m_now_Money", 20000);
  Preferences::SetInt("m_now_Number_ChangeQuestion", 1);
  GameData::Load();
  const std::vector<std::vector<std::string>>& units = store.calls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.forgetCalls();
    const bool done = c.change();
    EXPECT_EQ(done, !c.unit.empty());
    if (c.unit.empty())
      EXPECT_TRUE(units.empty());
    else if (c.coins)
      EXPECT_EQ(units, (std::vector<std::vector<std::string>>{c.unit, {"m_progress_Days"}}));
    else
      EXPECT_EQ(units, std::vector<std::vector<std::string>>{c.unit});
    EXPECT_EQ(GameData::DisagreementWith(Preferences::Store().entries()), "");
  }
  EXPECT_EQ(GameData::m_money, 20000 + 30 - 10 - 20 - 5000 - 3000 - 1000 - 1000 - 300 - 300);
  EXPECT_EQ(Preferences::GetString("m_house_Tree_1"), "2");
  EXPECT_EQ(Preferences::GetString("m_house_Tree_2"), "1");
  EXPECT_EQ(GameData::HelpStock(Help::ChangeQuestion), 1 + 2 - 1);
}

// The test store as it is: a restart loads GameData again from what it holds.
class RefusingTestStore final : public testing::RefusingBackend {
 public:
  RefusingTestStore() {
    auto store = std::make_unique<testing::RefusingStore>();
    store_ = store.get();
    Preferences::Use(std::move(store));
  }
  void refuse(const testing::Refusal& refusal) override { store_->refuse(refusal); }
  void restart() override {
    store_->refuse({});
    GameData::ResetToStartValues();
    GameData::Load();
  }

 private:
  testing::RefusingStore* store_;
};

TEST_F(GameDataChanges, ARefusedChangeLandsNowhereAndLaterChangesAreTriedAsUsual) {
  testing::RunRefusedWriteCases([] { return std::make_unique<RefusingTestStore>(); });
}

}  // namespace
}  // namespace sv
