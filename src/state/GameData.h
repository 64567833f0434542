// The player's progress in memory. Every field mirrors the preference of the same name; each
// change is written through to the store at once by the code that makes it.
#pragma once

#include <cstdint>
#include <string>

namespace sv {

struct GameData {
  static inline int32_t m_now_Money = 0;
  static inline int32_t m_now_Number_ChangeQuestion = 0;
  static inline int32_t m_now_Number_ChooseAnswer = 0;
  static inline int32_t m_now_Number_AddTime = 0;
  static inline int32_t m_now_Number_Ground = 0;  // the player's plot, 1..5 after a load
  static inline int32_t m_now_Number_House = -1;  // kept for its default; nothing uses it
  static inline std::string m_now_Name_House;     // "" or "newhouse"
  static inline int32_t m_character_Has_Car = 0;
  static inline int32_t m_house_Has_Dog = 0;
  static inline int32_t m_house_Has_Cat = 0;
  static inline std::string m_house_Tree_1;  // "", "1" or "2"
  static inline std::string m_house_Tree_2;
  static inline int32_t m_number_Character = 0;  // 0 is the default character, 1..5 the others

  // A parent's choices (parents/ParentSettings.h has their table and ranges).
  static inline int32_t m_setting_Level = 2;   // 0 Starter, 1 Explorer, 2 Classic
  static inline int32_t m_setting_Time = 0;    // 0 as described, 1 relaxed (x2), 2 off
  static inline int32_t m_setting_Videos = 1;  // 1 rewarded videos offered, 0 none
  static inline int32_t m_setting_Signs = 0;   // division shown as 0 "÷", 1 ":"
  static inline int32_t m_setting_Sound = 1;
  static inline int32_t m_setting_Music = 1;
  static inline int32_t m_setting_Voice = 1;

  // Fills every field from the preference store. On a first run (no plot yet) it draws the
  // plot, 1..5, and stores it at once, so the plot never changes afterwards. A stored plot or
  // character outside 0..5 is read as absent, and money or a help stock beyond +-2,000,000,000
  // as +-1,000,000,000; each with a log line, and saved so.
  static void Load();

  // Back to the values a fresh process starts with (tests).
  static void ResetToStartValues();
};

}  // namespace sv
