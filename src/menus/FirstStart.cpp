#include "menus/FirstStart.h"

#include "platform/services/DebugLog.h"
#include "state/Family.h"
#include "state/GameData.h"
#include "state/ParentSettings.h"

namespace sv {

bool AsksAge(const std::vector<PreferenceEntry>& stored) {
  // The start saves these before the question shows, as it does the plot.
  for (const PreferenceEntry& entry : stored)
    if (entry.key != "m_now_Number_Ground" && entry.key != settingkeys::kLanguage && entry.key != settingkeys::kSigns)
      return false;
  return true;
}

bool AsksAgeNow(const std::vector<PreferenceEntry>& stored) {
  if (const std::optional<bool> answered = family::AgeAnswered()) return !*answered;
  return AsksAge(family::EntriesOfSlot(stored, family::PlayingSlot()));
}

bool AnswerAge(int32_t age) {
  if (age != kAgeSkipped && (age < 5 || age > kOldestAgeAsked)) {
    DebugLog::Warn("the first start's age cannot be " + std::to_string(age) + "; nothing saved");
    return false;
  }
  const int32_t setting = AgeSetting(age);
  // The younger ages are what Just right is for; the others keep the game as it always was.
  const bool saved = age >= 5 && age < kOldestAgeAsked
                         ? GameData::SetChoices({{&GameData::m_setting_Age, setting},
                                                 {&GameData::m_levelSetting, static_cast<int32_t>(Level::JustRight)}})
                         : GameData::SetChoices({{&GameData::m_setting_Age, setting}});
  // A kill before the mark asks again next time, with the answer already kept.
  return saved && family::MarkAgeAsked();
}

}  // namespace sv
