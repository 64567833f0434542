#include <gtest/gtest.h>

#include "platform/services/DebugLog.h"
#include "support/GameTest.h"

namespace sv {
namespace {

using GameDataLoad = testing::GameTest;

TEST_F(GameDataLoad, EmptyStoreGivesStartValuesAndDrawsAndStoresThePlotOnce) {
  GameData::m_now_Money = 99;  // in memory only: the load replaces it
  GameData::Load();
  EXPECT_EQ(GameData::m_now_Money, 0);
  EXPECT_EQ(GameData::m_now_Number_AddTime, 0);
  EXPECT_EQ(GameData::m_now_Number_ChangeQuestion, 0);
  EXPECT_EQ(GameData::m_now_Number_ChooseAnswer, 0);
  EXPECT_EQ(GameData::m_number_Character, 0);
  EXPECT_EQ(GameData::m_now_Name_House, "");
  EXPECT_EQ(GameData::m_house_Tree_1, "");
  EXPECT_EQ(GameData::m_character_Has_Car + GameData::m_house_Has_Cat + GameData::m_house_Has_Dog, 0);
  const int plot = GameData::m_now_Number_Ground;
  EXPECT_GE(plot, 1);
  EXPECT_LE(plot, 5);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground", 0), plot);
  EXPECT_FALSE(Preferences::HasKey("IsHelp"));

  // Later loads keep the first draw, whatever the generator does meanwhile.
  for (uint64_t seed = 1; seed < 20; ++seed) {
    SharedRandom::Seed(seed);
    GameData::Load();
    EXPECT_EQ(GameData::m_now_Number_Ground, plot);
  }
}

TEST_F(GameDataLoad, StoredValuesLoadAsTheyStand) {
  Preferences::SetInt("m_now_Money", -20);
  Preferences::SetInt("m_now_Number_Ground", 3);
  Preferences::SetInt("m_now_Number_AddTime", 2);
  Preferences::SetInt("m_number_Character", 4);
  Preferences::SetString("m_now_Name_House", "newhouse");
  Preferences::SetInt("m_house_Has_Cat", 1);
  Preferences::SetString("m_house_Tree_1", "2");
  Preferences::SetString("m_house_Tree_2", "");
  Preferences::SetInt("IsHelp", 1);
  GameData::Load();
  EXPECT_EQ(GameData::m_now_Money, -20);
  EXPECT_EQ(GameData::m_now_Number_Ground, 3);
  EXPECT_EQ(GameData::m_now_Number_AddTime, 2);
  EXPECT_EQ(GameData::m_number_Character, 4);
  EXPECT_EQ(GameData::m_now_Name_House, "newhouse");
  EXPECT_EQ(GameData::m_house_Has_Cat, 1);
  EXPECT_EQ(GameData::m_house_Tree_1, "2");
  EXPECT_EQ(GameData::m_house_Tree_2, "");
  EXPECT_EQ(Preferences::GetInt("IsHelp", 0), 1);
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
    EXPECT_GE(GameData::m_now_Number_Ground, 1);
    EXPECT_LE(GameData::m_now_Number_Ground, 5);
    EXPECT_EQ(GameData::m_number_Character, c.character);
    EXPECT_EQ(Preferences::GetInt("m_number_Character", -1), c.character) << "the store must agree";
    if (c.plotRedrawn) {
      EXPECT_EQ(Preferences::GetInt("m_now_Number_Ground", 0), GameData::m_now_Number_Ground);
      EXPECT_EQ(log.count("m_now_Number_Ground"), 1u) << log.text();
    } else {
      EXPECT_EQ(GameData::m_now_Number_Ground, c.storedPlot);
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
  EXPECT_EQ(GameData::m_now_Money, 1000000000);
  EXPECT_EQ(GameData::m_now_Number_ChangeQuestion, 1000000000);
  EXPECT_EQ(GameData::m_now_Number_AddTime, -1000000000);
  EXPECT_EQ(GameData::m_now_Number_ChooseAnswer, 2000000000);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), 1000000000);
  EXPECT_EQ(Preferences::GetInt("m_now_Number_AddTime", 0), -1000000000);
  EXPECT_EQ(log.count("m_now_Money"), 1u) << log.text();
  EXPECT_EQ(log.lines().size(), 3u) << log.text();
  // What is earned after the repair is kept by the next load.
  GameData::m_now_Money += 60;
  Preferences::SetInt("m_now_Money", GameData::m_now_Money);
  GameData::Load();
  EXPECT_EQ(GameData::m_now_Money, 1000000060);
}

}  // namespace
}  // namespace sv
