// Several children on one device: each child's keys apart, the first child's under the names a
// save from before has, the device's settings shared, and every change to the family one unit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/FirstStart.h"
#include "platform/services/Preferences.h"
#include "state/Family.h"
#include "state/ParentSettings.h"
#include "state/SavedFields.h"
#include "support/GameTest.h"
#include "support/RefusingStore.h"

namespace sv {
namespace {

using Family = testing::GameTest;
using family::Child;

// A save an older build left behind.
struct OldSave {
  const char* what;
  std::function<void()> make;
};

const OldSave kOldSaves[] = {
    {"empty", [] {}},
    {"rich",
     [] {
       Preferences::SetInt("m_now_Money", 7000);
       Preferences::SetInt("m_now_Number_Ground", 4);
       Preferences::SetString("m_now_Name_House", "newhouse");
       Preferences::SetInt("m_character_Has_Car", 1);
       Preferences::SetString("m_house_Tree_2", "2");
       Preferences::SetInt("m_number_Character", 3);
       Preferences::SetInt("m_now_Number_AddTime", 5);
       Preferences::SetInt("IsHelp", 1);
       Preferences::SetString("m_progress_Days", "garbage that is kept as it stands");
     }},
    {"with the parents' keys",
     [] {
       Preferences::SetInt("m_now_Money", 120);
       Preferences::SetInt("m_now_Number_Ground", 2);
       Preferences::SetInt(settingkeys::kLevel, 0);
       Preferences::SetInt(settingkeys::kTime, 2);
       Preferences::SetInt(settingkeys::kVideos, 0);
       Preferences::SetInt(settingkeys::kSigns, 1);
       Preferences::SetInt("m_setting_Music", 0);
       Preferences::SetInt("m_gate_Locks", 2);
     }},
};

TEST_F(Family, ASaveFromBeforeIsTheFirstChildWithNothingLostOrRewritten) {
  for (const OldSave& save : kOldSaves) {
    SCOPED_TRACE(save.what);
    Preferences::Use(nullptr);
    GameData::ResetToStartValues();
    save.make();
    const std::vector<PreferenceEntry> before = Preferences::Store().entries();

    GameData::Load();
    ASSERT_EQ(family::Children().size(), 1u);
    EXPECT_EQ(family::PlayingSlot(), 0);
    EXPECT_EQ(GameData::DisagreementWith(before), "");
    std::vector<PreferenceEntry> after = Preferences::Store().entries();
    std::erase_if(after, [](const PreferenceEntry& e) { return e.key == "m_now_Number_Ground"; });
    std::vector<PreferenceEntry> kept = before;
    std::erase_if(kept, [](const PreferenceEntry& e) { return e.key == "m_now_Number_Ground"; });
    EXPECT_EQ(after, kept) << "the load added nothing but an empty save's plot";

    // A brother added later leaves every key of the first child as it was, under its own name.
    const std::vector<PreferenceEntry> first = Preferences::Store().entries();
    ASSERT_EQ(family::AddChild(1, 2, "Ben"), 1);
    for (const PreferenceEntry& entry : first) {
      if (entry.key == family::kRosterKey) continue;
      const std::vector<PreferenceEntry> now = Preferences::Store().entries();
      EXPECT_NE(std::find(now.begin(), now.end(), entry), now.end()) << entry.key;
    }
    ASSERT_TRUE(family::SwitchTo(1));
    EXPECT_EQ(GameData::m_money, 0);
    EXPECT_EQ(GameData::m_houseName, "");
    ASSERT_TRUE(family::SwitchTo(0));
    EXPECT_EQ(GameData::DisagreementWith(first), "");
  }
}

TEST_F(Family, EachChildKeepsTheirOwnAndTheDeviceSettingsAreShared) {
  GameData::Load();
  GameData::Earn(50);
  GameData::Buy(20, Build{Build::Item::Car});
  GameData::SetChoice(GameData::m_levelSetting, 0);
  const auto sister = family::AddChild(2, 4, "Mia");
  ASSERT_TRUE(sister);
  ASSERT_TRUE(family::SwitchTo(*sister));
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_EQ(GameData::m_hasCar, 0);
  EXPECT_EQ(GameData::m_levelSetting, 2) << "the level is each child's";
  EXPECT_GE(GameData::m_plot, 1);
  GameData::Earn(10);
  GameData::SetSoundSwitch(SoundSwitch::Music, false);
  GameData::SetChoice(GameData::m_signsSetting, 1);
  EXPECT_EQ(Preferences::GetInt("child2/m_now_Money"), 10);
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 30);
  EXPECT_FALSE(Preferences::HasKey("child2/m_setting_Music")) << "the device's switches have one key";

  ASSERT_TRUE(family::SwitchTo(0));
  EXPECT_EQ(GameData::m_money, 30);
  EXPECT_EQ(GameData::m_hasCar, 1);
  EXPECT_EQ(GameData::m_levelSetting, 0);
  EXPECT_EQ(GameData::m_musicOn, 0);
  EXPECT_EQ(GameData::m_signsSetting, 1);
  EXPECT_EQ(GameData::DisagreementWith(Preferences::Store().entries()), "");

  // Start again erases the child playing only.
  ASSERT_TRUE(family::SwitchTo(*sister));
  ASSERT_TRUE(GameData::StartAgain());
  EXPECT_EQ(Preferences::GetInt("m_now_Money"), 30);
  EXPECT_EQ(Preferences::GetInt("child2/m_now_Money"), 0);

  // Who plays survives a restart.
  GameData::ResetToStartValues();
  GameData::Load();
  EXPECT_EQ(family::PlayingSlot(), *sister);
}

TEST_F(Family, SixChildrenAtMostAndTheLastCannotBeRemoved) {
  GameData::Load();
  for (int i = 1; i < family::kMostChildren; ++i) EXPECT_EQ(family::AddChild(0, 0, ""), i);
  EXPECT_FALSE(family::AddChild(0, 0, ""));
  for (int slot = 0; slot + 1 < family::kMostChildren; ++slot) EXPECT_TRUE(family::RemoveChild(slot));
  EXPECT_FALSE(family::RemoveChild(family::kMostChildren - 1));
  ASSERT_EQ(family::Children().size(), 1u);
  EXPECT_EQ(family::PlayingSlot(), family::kMostChildren - 1);
  // A freed slot is taken again with nothing of the child who had it.
  GameData::Earn(5);
  EXPECT_EQ(family::AddChild(0, 0, ""), 0);
  ASSERT_TRUE(family::SwitchTo(0));
  EXPECT_EQ(GameData::m_money, 0);
}

TEST_F(Family, RemovingErasesThatChildOnlyAndMovesPlayToAnother) {
  GameData::Load();
  GameData::Earn(40);
  const auto brother = family::AddChild(1, 1, "Sam");
  ASSERT_TRUE(family::SwitchTo(*brother));
  GameData::Earn(15);
  ASSERT_TRUE(family::RemoveChild(*brother));
  EXPECT_EQ(family::PlayingSlot(), 0);
  EXPECT_EQ(GameData::m_money, 40);
  EXPECT_EQ(Preferences::GetInt("child2/m_now_Money"), 0);
  ASSERT_EQ(family::Children().size(), 1u);
  EXPECT_FALSE(family::SwitchTo(*brother));
}

// A store that refuses the write (the unit a kill cuts short lands not at all) leaves every
// child as they were: the same children, the same one playing, each one's progress whole.
TEST_F(Family, ARefusedSwitchAddOrRemoveChangesNothing) {
  struct Case {
    const char* what;
    std::function<bool()> change;
  };
  const Case cases[] = {
      {"switch", [] { return family::SwitchTo(1); }},
      {"add", [] { return family::AddChild(3, 3, "Zoe").has_value(); }},
      {"remove the one playing", [] { return family::RemoveChild(0); }},
      {"remove another", [] { return family::RemoveChild(1); }},
      {"rename", [] { return family::RenameChild(1, "Max"); }},
      {"re-picture", [] { return family::RepictureChild(1, 5, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_unique<testing::RefusingStore>();
    testing::RefusingStore& refusing = *store;
    Preferences::Use(std::move(store));
    GameData::ResetToStartValues();
    GameData::Load();
    GameData::Earn(25);
    ASSERT_TRUE(family::AddChild(4, 1, "Ann"));
    const std::vector<PreferenceEntry> before = Preferences::Store().entries();
    const std::vector<Child> children = family::Children();
    refusing.refuse(testing::Refusal::Kind::Everything);
    EXPECT_FALSE(c.change());
    EXPECT_EQ(Preferences::Store().entries(), before);
    EXPECT_EQ(family::Children(), children);
    EXPECT_EQ(family::PlayingSlot(), 0);
    EXPECT_EQ(GameData::m_money, 25);
  }
}

TEST_F(Family, ARosterThatCannotBeReadForgetsNamesNeverAChild) {
  GameData::Load();
  ASSERT_TRUE(family::AddChild(2, 3, "Lea"));
  ASSERT_TRUE(family::SwitchTo(1));
  GameData::Earn(9);
  const struct {
    const char* what;
    std::string roster;
  } rosters[] = {
      {"random bytes", "\x01\xff garbage\n\n 7 7 7 x"},
      {"a slot beyond six", "9 0 0 1 Ned\n"},
      {"a name with a control character", "1 0 0 1 a\x07z\n"},
      {"a name of a kilobyte", "1 0 0 1 " + std::string(1024, 'a') + "\n"},
      {"the same slot twice", "0 0 0 1 A\n0 1 1 1 B\n"},
      {"empty", ""},
  };
  for (const auto& r : rosters) {
    SCOPED_TRACE(r.what);
    Preferences::SetString(family::kRosterKey, r.roster);
    const std::vector<Child> children = family::Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].slot, 0);
    EXPECT_EQ(children[1].slot, 1);
    for (const Child& child : children) EXPECT_TRUE(child.name.empty() || family::NameAllowed(child.name));
    GameData::Load();
    EXPECT_EQ(GameData::m_money, 9);
  }
  // Who plays pointing at no child plays the first one.
  Preferences::SetInt(family::kPlayingKey, 4);
  GameData::Load();
  EXPECT_EQ(family::PlayingSlot(), 0);
}

TEST_F(Family, NamesArePrintableAndShort) {
  const struct {
    std::string name;
    bool allowed;
  } names[] = {{"Ann", true},
               {"Mary-Jo O'Neil", true},
               {"", false},
               {std::string(17, 'a'), false},
               {"a\nb", false},
               // The six languages' letters, counted as letters: sixteen fit, seventeen do not.
               {"\xc3\xa9", true},
               {"Małgorzata", true},
               {"Żaneta Łucja", true},
               {"Jürgen Groß", true},
               {"João", true},
               {"Núñez", true},
               {"Zoë Ægir", true},
               {"O’Neil", true},
               {"łłłłłłłłłłłłłłłł", true},
               {"éééééééééééééééée", false},
               // Not letters of these languages, or not text at all.
               {"«Ann»", false},
               {"Ann…", false},
               {"\xc4\xb2", false},      // Ĳ, Dutch
               {"\xd0\x90nn", false},    // Cyrillic A
               {"\xc3", false},           // cut in the middle of a letter
               {"\xc0\xa0", false},      // an over-long space
               {"a\xe2\x80\xa8" "b", false}};  // a line separator
  GameData::Load();
  ASSERT_TRUE(family::AddChild(0, 0, "Kid"));
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(family::NameAllowed(n.name), n.allowed);
    EXPECT_EQ(family::RenameChild(1, n.name), n.allowed);
  }
  // A name goes through the saved roster and back unchanged.
  for (const char* name : {"Mary-Jo O'Neil", "Żaneta Łucja"}) {
    ASSERT_TRUE(family::RenameChild(1, name));
    const std::vector<Child> children = family::Children();
    EXPECT_EQ(children[1].name, name);
    EXPECT_EQ(family::ParseRoster(family::RosterText(children)), children);
  }
}

TEST_F(Family, EachNewChildIsAskedTheirAgeOnce) {
  Preferences::SetInt("m_now_Money", 80);  // a child who plays already
  GameData::Load();
  EXPECT_FALSE(AsksAgeNow(Preferences::Store().entries()));
  const auto sister = family::AddChild(1, 1, "Ivy");
  EXPECT_FALSE(AsksAgeNow(Preferences::Store().entries()));
  ASSERT_TRUE(family::SwitchTo(*sister));
  EXPECT_TRUE(AsksAgeNow(Preferences::Store().entries()));
  ASSERT_TRUE(AnswerAge(6));
  EXPECT_EQ(GameData::m_levelSetting, static_cast<int32_t>(Level::JustRight));
  EXPECT_FALSE(AsksAgeNow(Preferences::Store().entries()));
  ASSERT_TRUE(family::SwitchTo(0));
  EXPECT_EQ(GameData::m_levelSetting, 2) << "the brother's level stays";
}

}  // namespace
}  // namespace sv
