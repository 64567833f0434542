#include "state/ParentSettings.h"

#include <algorithm>
#include <utility>

#include "platform/services/DebugLog.h"
#include "state/GameData.h"
#include "state/Languages.h"
#include "state/SavedFields.h"

namespace sv {
namespace {

// A parent's choice, or one of the sound switches the corner shows beside them.
const SavedField* SettingField(const std::string& key) {
  const SavedField* field = FindSavedField(key);
  return field && (field->rule == LoadRule::Choice || field->rule == LoadRule::Switch) ? field : nullptr;
}

bool SaveSwitch(const SavedField& field, int32_t value) {
  if (value != 0 && value != 1) {
    DebugLog::Warn("the switch \"" + std::string(field.name) + "\" cannot be " + std::to_string(value) +
                   "; nothing saved");
    return false;
  }
  const std::pair<SoundSwitch, const int32_t*> switches[] = {{SoundSwitch::Sound, &GameData::m_soundOn},
                                                             {SoundSwitch::Music, &GameData::m_musicOn},
                                                             {SoundSwitch::Voice, &GameData::m_voiceOn}};
  for (const auto& [which, copy] : switches) {
    if (copy != field.number) continue;
    GameData::SetSoundSwitch(which, value == 1);
    return true;
  }
  return false;
}

// A choice of kAsTheLevel / kChosenOn / kChosenOff: on at the younger levels unless chosen.
bool ChosenOrByLevel(int32_t value) {
  if (value == kChosenOn) return true;
  if (value == kChosenOff) return false;
  return CurrentLevel() != Level::Classic;
}

}  // namespace

Level CurrentLevel() { return static_cast<Level>(GameData::m_levelSetting); }
TimeRule CurrentTimeRule() { return static_cast<TimeRule>(GameData::m_timeSetting); }
Reach CurrentReach() { return static_cast<Reach>(GameData::m_setting_Reach); }

// The setting is an index, so that the load's range check covers it: 0 not told, 1..5 ages 5..9.
int32_t ChildAge() { return AgeOfSetting(GameData::m_setting_Age); }
int32_t AgeOfSetting(int32_t setting) { return setting <= 0 ? 0 : setting + 4; }
int32_t AgeSetting(int32_t age) { return age < 5 ? 0 : std::min(age, 9) - 4; }
bool VideosOn() { return GameData::m_videosSetting != 0; }
bool EasySteering() { return ChosenOrByLevel(GameData::m_setting_Steering); }
bool MapTurnsWithView() { return ChosenOrByLevel(GameData::m_setting_Map); }
const char* DivisionSign() { return GameData::m_signsSetting == kSignsDivideTimes ? "\xC3\xB7" : ":"; }
const char* TimesSign() { return GameData::m_signsSetting == kSignsColonDot ? "\xC2\xB7" : "\xC3\x97"; }

float ClockSeconds(float normal) {
  switch (CurrentTimeRule()) {
    case TimeRule::Relaxed: return normal * 2.0f;
    case TimeRule::Off: return 0.0f;
    case TimeRule::Normal: break;
  }
  return normal;
}

bool ClocksRun() { return CurrentTimeRule() != TimeRule::Off; }

bool SaveSetting(const std::string& key, int32_t value) {
  const SavedField* field = SettingField(key);
  if (field == nullptr) {
    DebugLog::Warn("\"" + key + "\" is not a parents' setting; nothing saved");
    return false;
  }
  if (field->rule == LoadRule::Switch) return SaveSwitch(*field, value);
  return GameData::SetChoice(*field->number, value);
}

int32_t SettingValue(const std::string& key) {
  const SavedField* field = SettingField(key);
  return field ? *field->number : -1;
}

int32_t ShownSettingValue(const std::string& key) {
  if (key == settingkeys::kSteering) return EasySteering() ? kChosenOn : kChosenOff;
  if (key == settingkeys::kMap) return MapTurnsWithView() ? kChosenOn : kChosenOff;
  return SettingValue(key);
}

}  // namespace sv
