// What a parent chooses in the parents' corner: the level of the questions, how the clocks run,
// whether rewarded videos are offered, the division sign, how the stick steers, which way the
// map turns, and the three sound toggles. Each is
// a saved GameData field of its own (m_setting_*), written through like the rest of the
// progress; a new installation plays the game as it always was (Classic, clocks as they are, videos
// on, ÷).
#pragma once

#include <cstdint>
#include <string>

#include "learning/LearningCatalogue.h"  // Required for: Reach, how far Just right may go
#include "maths/Level.h"

namespace sv {

enum class TimeRule : int32_t { Normal = 0, Relaxed = 1, Off = 2 };


namespace settingkeys {
inline constexpr const char* kLevel = "m_setting_Level";
inline constexpr const char* kTime = "m_setting_Time";
inline constexpr const char* kVideos = "m_setting_Videos";
inline constexpr const char* kSigns = "m_setting_Signs";
inline constexpr const char* kSteering = "m_setting_Steering";
inline constexpr const char* kMap = "m_setting_Map";
inline constexpr const char* kReach = "m_setting_Reach";
inline constexpr const char* kAge = "m_setting_Age";
inline constexpr const char* kSound = "m_setting_Sound";
inline constexpr const char* kMusic = "m_setting_Music";
inline constexpr const char* kVoice = "m_setting_Voice";
inline constexpr const char* kGoal = "m_setting_Goal";
inline constexpr const char* kLanguage = "m_setting_Language";
}  // namespace settingkeys

Level CurrentLevel();
TimeRule CurrentTimeRule();
Reach CurrentReach();
// The child's age as told at the first start or in the parents' corner: 5..8, 9 for nine or
// older, 0 when nobody said.
int32_t ChildAge();
// The saved value of m_setting_Age for an age (0 for one not told, 9 and above as 9), and back.
int32_t AgeSetting(int32_t age);
int32_t AgeOfSetting(int32_t setting);
bool VideosOn();
// The signs division and multiplication are shown with: "÷" or ":", "×" or "·" (state/Languages.h
// has the setting's values).
const char* DivisionSign();
const char* TimesSign();

// Steering and the map's turning follow the level until a parent picks one: the younger levels
// (every level but Classic) steer easily and turn the map with the view; Classic keeps the stick
// and the north-up map it always had.
inline constexpr int32_t kAsTheLevel = 0;
inline constexpr int32_t kChosenOn = 1;
inline constexpr int32_t kChosenOff = 2;
// The character walks where the stick points on screen (character/EasySteering.h).
bool EasySteering();
// The maps turn so that the view's forward points up; otherwise north is up.
bool MapTurnsWithView();

// A challenge clock's length under the time rule: as given, twice as long, or 0 when the
// clocks are off (the caller then runs no clock at all).
float ClockSeconds(float normal);
bool ClocksRun();

// Saves a setting by key through GameData (a key that is no setting, or a value outside its
// range, is refused with a log line). Returns whether it was saved. The settings' rows (ranges,
// new installation's values) are in state/SavedFields.h.
bool SaveSetting(const std::string& key, int32_t value);
// The saved value of a setting by key (its GameData field), or -1 for a key that is not one.
int32_t SettingValue(const std::string& key);
// The value the corner shows as picked: the saved one, except that a choice still following the
// level shows what the level makes of it (kChosenOn or kChosenOff).
int32_t ShownSettingValue(const std::string& key);

}  // namespace sv
