#include "state/GameData.h"

#include <string>

#include "parents/ParentSettings.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

// Plots and characters are used as indices; a value no version of the game writes reads as
// absent rather than indexing outside the town. It is saved so, so that the store and GameData
// agree from here on (the plot is drawn and saved anew right after).
int32_t ReadSmallNumber(const char* key) {
  const int32_t stored = Preferences::GetInt(key, 0);
  if (stored >= 0 && stored <= 5) return stored;
  DebugLog::Warn(std::string("saved \"") + key + "\" is " + std::to_string(stored) +
                 ", outside 0..5; using the default instead");
  Preferences::SetInt(key, 0);
  return 0;
}

// Money and help stocks change by a few dozen at a time: no play reaches two billion (that is
// some 66 million wins). A saved value beyond it (a damaged or edited save) could overflow 32
// bits at the next win or gift, so it is read as one billion (with its sign) and saved so:
// far enough below the limit that nothing earned afterwards is ever cut by a later load.
constexpr int32_t kLargestCount = 2000000000;
constexpr int32_t kRepairedCount = 1000000000;

int32_t ReadCount(const char* key) {
  const int32_t stored = Preferences::GetInt(key, 0);
  if (stored >= -kLargestCount && stored <= kLargestCount) return stored;
  const int32_t kept = stored > 0 ? kRepairedCount : -kRepairedCount;
  DebugLog::Warn(std::string("saved \"") + key + "\" is " + std::to_string(stored) + ", beyond " +
                 std::to_string(stored > 0 ? kLargestCount : -kLargestCount) + ", which no play reaches; using " +
                 std::to_string(kept) + " instead");
  Preferences::SetInt(key, kept);
  return kept;
}

}  // namespace

void GameData::Load() {
  m_now_Money = ReadCount("m_now_Money");
  m_now_Number_AddTime = ReadCount("m_now_Number_AddTime");
  m_now_Number_ChangeQuestion = ReadCount("m_now_Number_ChangeQuestion");
  m_now_Number_ChooseAnswer = ReadCount("m_now_Number_ChooseAnswer");
  m_number_Character = ReadSmallNumber("m_number_Character");
  m_now_Number_Ground = ReadSmallNumber("m_now_Number_Ground");
  m_now_Name_House = Preferences::GetString("m_now_Name_House", "");
  if (m_now_Number_Ground == 0) {
    m_now_Number_Ground = SharedRandom::Range(1, 6);
    Preferences::SetInt("m_now_Number_Ground", m_now_Number_Ground);
  }
  m_character_Has_Car = Preferences::GetInt("m_character_Has_Car", 0);
  m_house_Has_Dog = Preferences::GetInt("m_house_Has_Dog", 0);
  m_house_Has_Cat = Preferences::GetInt("m_house_Has_Cat", 0);
  m_house_Tree_1 = Preferences::GetString("m_house_Tree_1", "");
  m_house_Tree_2 = Preferences::GetString("m_house_Tree_2", "");
  LoadSettings();
}

void GameData::ResetToStartValues() {
  m_now_Money = 0;
  m_now_Number_ChangeQuestion = 0;
  m_now_Number_ChooseAnswer = 0;
  m_now_Number_AddTime = 0;
  m_now_Number_Ground = 0;
  m_now_Number_House = -1;
  m_now_Name_House.clear();
  m_character_Has_Car = 0;
  m_house_Has_Dog = 0;
  m_house_Has_Cat = 0;
  m_house_Tree_1.clear();
  m_house_Tree_2.clear();
  m_number_Character = 0;
  ResetSettingsToStartValues();
}

}  // namespace sv
