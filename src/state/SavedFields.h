// The table of everything the game saves between runs: each key's name, kind, default, how a
// load treats a value it cannot trust, and the GameData field that holds it in memory. GameData's
// load and changes, the state dump and the checks that GameData agrees with the store all walk
// this table, so a key is spelled once, here. Adding a saved value is one row here and its field
// in GameData.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/PreferenceStore.h"
#include "state/GameData.h"
#include "state/ParentSettings.h"  // Required for: the settings' key names

namespace sv {

// How GameData::Load reads a stored value.
enum class LoadRule {
  AsStored,     // taken as it stands
  Count,        // money and help stocks: beyond +-2,000,000,000 reads as +-1,000,000,000 (saved so)
  SmallNumber,  // plot and character, used as indices: outside 0..5 reads as 0 (saved so)
  Switch,       // the sound switches, 0 or 1: anything else reads as 1 (saved so)
  MemoryOnly,   // a GameData field with a default that is never saved nor loaded
  Choice,       // a parent's setting: one of 0 .. choices - 1; anything else reads as the default (saved so)
  LockEnd,      // the end of the gate's lock: not a time, or later than the lock's length from now, reads
                // as that length from now (saved so; state/GateLock.h)
  Model,        // the learning model's saved form: one that cannot be read starts afresh at the child's
                // age (saved so; state/LearnerProgress.h)
  Language,     // a language's tag (state/Languages.h): any other reads as none, and the start takes the
                // system's language in its place (saved so; parents/LanguageChoice.h)
};

struct SavedField {
  std::string_view name;
  PreferenceKind kind = PreferenceKind::Int;
  int32_t numberDefault = 0;
  std::string_view textDefault;
  LoadRule rule = LoadRule::AsStored;
  int32_t* number = nullptr;    // GameData's copy of an Int field
  std::string* text = nullptr;  // GameData's copy of a String field
  int32_t choices = 0;          // LoadRule::Choice: how many values the setting has
  // True for what belongs to the device, one value for the whole family (state/Family.h); every
  // other key is each child's own.
  bool shared = false;

  bool saved() const { return rule != LoadRule::MemoryOnly; }
  // The field as GameData holds it, ready to be saved.
  PreferenceEntry current() const;
  // The field's default, as an entry.
  PreferenceEntry fallback() const;
};

namespace saved_fields {

constexpr PreferenceKind Int = PreferenceKind::Int;
constexpr PreferenceKind Text = PreferenceKind::String;

// In the order of the state dump.
inline const SavedField kAll[] = {
    {"m_now_Money", Int, 0, "", LoadRule::Count, &GameData::m_money},
    {"m_now_Number_ChangeQuestion", Int, 0, "", LoadRule::Count, &GameData::m_changeQuestionHelps},
    {"m_now_Number_ChooseAnswer", Int, 0, "", LoadRule::Count, &GameData::m_chooseAnswerHelps},
    {"m_now_Number_AddTime", Int, 0, "", LoadRule::Count, &GameData::m_addTimeHelps},
    {"m_now_Number_Ground", Int, 0, "", LoadRule::SmallNumber, &GameData::m_plot},
    {"m_now_Number_House", Int, -1, "", LoadRule::MemoryOnly, &GameData::m_houseNumber},
    {"m_now_Name_House", Text, 0, "", LoadRule::AsStored, nullptr, &GameData::m_houseName},
    {"m_character_Has_Car", Int, 0, "", LoadRule::AsStored, &GameData::m_hasCar},
    {"m_house_Has_Dog", Int, 0, "", LoadRule::AsStored, &GameData::m_hasDog},
    {"m_house_Has_Cat", Int, 0, "", LoadRule::AsStored, &GameData::m_hasCat},
    {"m_house_Tree_1", Text, 0, "", LoadRule::AsStored, nullptr, &GameData::m_tree1},
    {"m_house_Tree_2", Text, 0, "", LoadRule::AsStored, nullptr, &GameData::m_tree2},
    {"m_number_Character", Int, 0, "", LoadRule::SmallNumber, &GameData::m_characterChoice},
    {"IsHelp", Int, 0, "", LoadRule::AsStored, &GameData::m_helpShown},
    {"m_setting_Sound", Int, 1, "", LoadRule::Switch, &GameData::m_soundOn, nullptr, 0, true},
    {"m_setting_Music", Int, 1, "", LoadRule::Switch, &GameData::m_musicOn, nullptr, 0, true},
    {"m_setting_Voice", Int, 1, "", LoadRule::Switch, &GameData::m_voiceOn, nullptr, 0, true},
    // The parents' corner (state/ParentSettings.h): a new installation plays the classic game.
    // Its Sound, Music and Voice are the pause curtain's switches above. The videos and the
    // signs are the device's; the level, time, steering, map, reach and age are each child's, as
    // a younger sister needs easier steering and a gentler level than her brother.
    {settingkeys::kLevel, Int, 2, "", LoadRule::Choice, &GameData::m_levelSetting, nullptr, 4},
    {settingkeys::kTime, Int, 0, "", LoadRule::Choice, &GameData::m_timeSetting, nullptr, 3},
    {settingkeys::kVideos, Int, 1, "", LoadRule::Choice, &GameData::m_videosSetting, nullptr, 2, true},
    {settingkeys::kSigns, Int, 0, "", LoadRule::Choice, &GameData::m_signsSetting, nullptr, 3, true},
    // The device speaks one language to the whole family, as a phone does.
    {settingkeys::kLanguage, Text, 0, "", LoadRule::Language, nullptr, &GameData::m_setting_Language, 0, true},
    // 0 follows the level, so a save from before these choices plays as its level has it.
    {settingkeys::kSteering, Int, 0, "", LoadRule::Choice, &GameData::m_setting_Steering, nullptr, 3},
    {settingkeys::kMap, Int, 0, "", LoadRule::Choice, &GameData::m_setting_Map, nullptr, 3},
    {settingkeys::kReach, Int, 2, "", LoadRule::Choice, &GameData::m_setting_Reach, nullptr, 3},
    {settingkeys::kAge, Int, 0, "", LoadRule::Choice, &GameData::m_setting_Age, nullptr, 6},
    {settingkeys::kGoal, Int, 0, "", LoadRule::Choice, &GameData::m_setting_Goal, nullptr, 2},
    // What the learning model knows of the child: progress, so Start again erases it.
    {"m_learning_Model", Text, 0, "", LoadRule::Model, nullptr, &GameData::m_learning_Model},
    // The parents' report: what was practised, day by day (state/ProgressRecord.h).
    {"m_progress_Days", Text, 0, "", LoadRule::AsStored, nullptr, &GameData::m_progressDays},
    // The parents' gate's lock (state/GateLock.h); its end is read after the count of locks.
    {"m_gate_Misses", Int, 0, "", LoadRule::AsStored, &GameData::m_gateMisses, nullptr, 0, true},
    {"m_gate_Locks", Int, 0, "", LoadRule::AsStored, &GameData::m_gateLocks, nullptr, 0, true},
    {"m_gate_LockedUntil", Text, 0, "", LoadRule::LockEnd, nullptr, &GameData::m_gateLockedUntil, 0, true},
};

}  // namespace saved_fields

inline std::span<const SavedField> SavedFields() { return saved_fields::kAll; }

// The row of a saved key, or null for a key the game does not keep.
const SavedField* FindSavedField(std::string_view name);
// The row whose GameData copy is `copy`; every field of GameData has one.
const SavedField& SavedFieldOf(const int32_t& copy);
const SavedField& SavedFieldOf(const std::string& copy);

}  // namespace sv
