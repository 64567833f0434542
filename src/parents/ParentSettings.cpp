#include "parents/ParentSettings.h"

#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "state/GameData.h"

namespace sv {
namespace {

const SettingRow kRows[] = {
    {settingkeys::kLevel, &GameData::m_setting_Level, 3, static_cast<int32_t>(Level::Classic)},
    {settingkeys::kTime, &GameData::m_setting_Time, 3, static_cast<int32_t>(TimeRule::AsDescribed)},
    {settingkeys::kVideos, &GameData::m_setting_Videos, 2, 1},
    {settingkeys::kSigns, &GameData::m_setting_Signs, 2, 0},
    {settingkeys::kSound, &GameData::m_setting_Sound, 2, 1},
    {settingkeys::kMusic, &GameData::m_setting_Music, 2, 1},
    {settingkeys::kVoice, &GameData::m_setting_Voice, 2, 1},
};

const SettingRow* FindRow(const std::string& key) {
  for (const SettingRow& row : kRows)
    if (key == row.key) return &row;
  return nullptr;
}

}  // namespace

std::span<const SettingRow> SettingRows() { return kRows; }

Level CurrentLevel() { return static_cast<Level>(GameData::m_setting_Level); }
TimeRule CurrentTimeRule() { return static_cast<TimeRule>(GameData::m_setting_Time); }
bool VideosOn() { return GameData::m_setting_Videos != 0; }
const char* DivisionSign() { return GameData::m_setting_Signs == 1 ? ":" : "\xC3\xB7"; }

float ClockSeconds(float described) {
  switch (CurrentTimeRule()) {
    case TimeRule::Relaxed: return described * 2.0f;
    case TimeRule::Off: return 0.0f;
    case TimeRule::AsDescribed: break;
  }
  return described;
}

bool ClocksRun() { return CurrentTimeRule() != TimeRule::Off; }

bool SaveSetting(const std::string& key, int32_t value) {
  const SettingRow* row = FindRow(key);
  if (row == nullptr || value < 0 || value >= row->count) {
    DebugLog::Warn("the setting \"" + key + "\" cannot be " + std::to_string(value) + "; nothing saved");
    return false;
  }
  *row->field = value;
  Preferences::SetInt(row->key, value);
  return true;
}

int32_t SettingValue(const std::string& key) {
  const SettingRow* row = FindRow(key);
  return row ? *row->field : -1;
}

void LoadSettings() {
  for (const SettingRow& row : kRows) {
    const int32_t stored = Preferences::GetInt(row.key, row.fresh);
    if (stored >= 0 && stored < row.count) {
      *row.field = stored;
      continue;
    }
    DebugLog::Warn(std::string("saved \"") + row.key + "\" is " + std::to_string(stored) + ", outside 0.." +
                   std::to_string(row.count - 1) + "; using " + std::to_string(row.fresh) + " instead");
    *row.field = row.fresh;
    Preferences::SetInt(row.key, row.fresh);
  }
}

void ResetSettingsToStartValues() {
  for (const SettingRow& row : kRows) *row.field = row.fresh;
}

}  // namespace sv
