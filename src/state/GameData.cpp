#include "state/GameData.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "parents/GateLock.h"
#include "parents/ProgressRecord.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/services/SharedRandom.h"
#include "state/SavedFields.h"

namespace sv {
namespace {

void Save(const SavedField& field) {
  const PreferenceEntry entry = field.current();
  if (entry.kind == PreferenceKind::Int)
    Preferences::SetInt(entry.key, entry.intValue);
  else
    Preferences::SetString(entry.key, entry.stringValue);
}

// One unit: after a crash the store holds every one of these fields or none of them.
void SaveTogether(std::initializer_list<const SavedField*> fields) {
  std::vector<PreferenceEntry> unit;
  unit.reserve(fields.size());
  for (const SavedField* field : fields) unit.push_back(field->current());
  Preferences::SetAll(unit);
}

// Plots and characters are used as indices; a value no version of the game writes reads as
// absent rather than indexing outside the town. It is saved so, so that the store and GameData
// agree from here on (the plot is drawn and saved anew right after).
int32_t ReadSmallNumber(const SavedField& field) {
  const int32_t stored = Preferences::GetInt(field.name, field.numberDefault);
  if (stored >= 0 && stored <= 5) return stored;
  DebugLog::Warn("saved \"" + std::string(field.name) + "\" is " + std::to_string(stored) +
                 ", outside 0..5; using the default instead");
  Preferences::SetInt(field.name, field.numberDefault);
  return field.numberDefault;
}

// Money and help stocks change by a few dozen at a time: no play reaches two billion (that is
// some 66 million wins). A saved value beyond it (a damaged or edited save) could overflow 32
// bits at the next win or gift, so it is read as one billion (with its sign) and saved so:
// far enough below the limit that nothing earned afterwards is ever cut by a later load.
constexpr int32_t kLargestCount = 2000000000;
constexpr int32_t kRepairedCount = 1000000000;

int32_t ReadCount(const SavedField& field) {
  const int32_t stored = Preferences::GetInt(field.name, field.numberDefault);
  if (stored >= -kLargestCount && stored <= kLargestCount) return stored;
  const int32_t kept = stored > 0 ? kRepairedCount : -kRepairedCount;
  DebugLog::Warn("saved \"" + std::string(field.name) + "\" is " + std::to_string(stored) + ", beyond " +
                 std::to_string(stored > 0 ? kLargestCount : -kLargestCount) + ", which no play reaches; using " +
                 std::to_string(kept) + " instead");
  Preferences::SetInt(field.name, kept);
  return kept;
}

// A parent's setting: an index into its choices, so a value no version writes reads as the
// new installation's (and is saved so).
int32_t ReadChoice(const SavedField& field) {
  const int32_t stored = Preferences::GetInt(field.name, field.numberDefault);
  if (stored >= 0 && stored < field.choices) return stored;
  DebugLog::Warn("saved \"" + std::string(field.name) + "\" is " + std::to_string(stored) + ", outside 0.." +
                 std::to_string(field.choices - 1) + "; using " + std::to_string(field.numberDefault) + " instead");
  Preferences::SetInt(field.name, field.numberDefault);
  return field.numberDefault;
}

// A switch is 0 or 1. Anything else (a damaged save) reads as on, and is saved so: a broken
// value must never leave a child without sound they did not turn off.
int32_t ReadSwitch(const SavedField& field) {
  const int32_t stored = Preferences::GetInt(field.name, field.numberDefault);
  if (stored == 0 || stored == 1) return stored;
  DebugLog::Warn("saved \"" + std::string(field.name) + "\" is " + std::to_string(stored) +
                 ", neither 0 nor 1; the switch is on");
  Preferences::SetInt(field.name, 1);
  return 1;
}

// The end of the gate's lock, read against the clock: a damaged or far-off end would keep the
// parents out for longer than any lock lasts.
std::string ReadLockEnd(const SavedField& field) {
  const std::string stored = Preferences::GetString(field.name, std::string(field.textDefault));
  bool damaged = false;
  std::string kept = gatelock::ReadLockEnd(stored, GameData::m_gate_Locks, damaged);
  if (!damaged) return kept;
  DebugLog::Warn("saved \"" + std::string(field.name) + "\" is \"" + stored.substr(0, 40) +
                 "\", not a time within the lock's length from now; the lock ends at " + kept + " instead");
  Preferences::SetString(field.name, kept);
  return kept;
}

void LoadField(const SavedField& field) {
  if (field.text) {
    *field.text = field.rule == LoadRule::LockEnd ? ReadLockEnd(field)
                                                  : Preferences::GetString(field.name, std::string(field.textDefault));
    return;
  }
  if (!field.number) return;
  switch (field.rule) {
    case LoadRule::Count:
      *field.number = ReadCount(field);
      break;
    case LoadRule::SmallNumber:
      *field.number = ReadSmallNumber(field);
      break;
    case LoadRule::Choice:
      *field.number = ReadChoice(field);
      break;
    case LoadRule::Switch:
      *field.number = ReadSwitch(field);
      break;
    case LoadRule::AsStored:
    case LoadRule::LockEnd:
      *field.number = Preferences::GetInt(field.name, field.numberDefault);
      break;
    case LoadRule::MemoryOnly:
      break;
  }
}

int32_t& StockOf(Help help) {
  switch (help) {
    case Help::AddTime:
      return GameData::m_now_Number_AddTime;
    case Help::ChangeQuestion:
      return GameData::m_now_Number_ChangeQuestion;
    case Help::ChooseAnswer:
      break;
  }
  return GameData::m_now_Number_ChooseAnswer;
}

// Saved tree values: "1" is kind 0; read back, any other value that is not empty is kind 1.
const char* TreeValue(int kind) { return kind == 0 ? "1" : "2"; }

// Records a build in memory and says which field now holds it.
const SavedField& Record(const Build& build) {
  switch (build.item) {
    case Build::Item::House:
      GameData::m_now_Name_House = "newhouse";
      return SavedFieldOf(GameData::m_now_Name_House);
    case Build::Item::Car:
      GameData::m_character_Has_Car = 1;
      return SavedFieldOf(GameData::m_character_Has_Car);
    case Build::Item::Cat:
      GameData::m_house_Has_Cat = 1;
      return SavedFieldOf(GameData::m_house_Has_Cat);
    case Build::Item::Dog:
      GameData::m_house_Has_Dog = 1;
      return SavedFieldOf(GameData::m_house_Has_Dog);
    case Build::Item::Tree:
      break;
  }
  std::string& spot = build.treeSpot == 0 ? GameData::m_house_Tree_1 : GameData::m_house_Tree_2;
  spot = TreeValue(build.treeKind);
  return SavedFieldOf(spot);
}

// The parents' report counts the coins of every money change. The money is saved first, on its
// own: a crash between the two writes loses one change from the report, never a coin.
void NoteCoinsInReport(int32_t change) {
  if (NoteCoins(change)) Save(SavedFieldOf(GameData::m_progress_Days));
}

int32_t& SwitchOf(SoundSwitch which) {
  switch (which) {
    case SoundSwitch::Sound:
      return GameData::m_setting_Sound;
    case SoundSwitch::Music:
      return GameData::m_setting_Music;
    case SoundSwitch::Voice:
      break;
  }
  return GameData::m_setting_Voice;
}

void ChangeMoney(int32_t change) {
  GameData::m_now_Money += change;
  Save(SavedFieldOf(GameData::m_now_Money));
  NoteCoinsInReport(change);
}

}  // namespace

void GameData::Load() {
  for (const SavedField& field : SavedFields()) LoadField(field);
  if (m_now_Number_Ground == 0) SetPlot(SharedRandom::Range(1, 6));
}

void GameData::ResetToStartValues() {
  for (const SavedField& field : SavedFields()) {
    if (field.number) *field.number = field.numberDefault;
    if (field.text) *field.text = std::string(field.textDefault);
  }
}

void GameData::Earn(int32_t amount) { ChangeMoney(amount); }
void GameData::Pay(int32_t amount) { ChangeMoney(-amount); }
void GameData::PayResult(int32_t reward) { ChangeMoney(reward); }

bool GameData::UseHelp(Help help) {
  int32_t& stock = StockOf(help);
  if (stock < 1) return false;
  --stock;
  Save(SavedFieldOf(stock));
  return true;
}

int32_t GameData::HelpStock(Help help) { return StockOf(help); }

void GameData::GiveHelpGift() {
  m_now_Number_AddTime += 1;
  m_now_Number_ChangeQuestion += 2;
  m_now_Number_ChooseAnswer += 1;
  SaveTogether({&SavedFieldOf(m_now_Number_AddTime), &SavedFieldOf(m_now_Number_ChangeQuestion),
                &SavedFieldOf(m_now_Number_ChooseAnswer)});
}

bool GameData::Buy(int32_t price, Build build) {
  if (m_now_Money < price) return false;
  m_now_Money -= price;
  const SavedField& built = Record(build);
  SaveTogether({&SavedFieldOf(m_now_Money), &built});
  NoteCoinsInReport(-price);
  return true;
}

void GameData::SetSoundSwitch(SoundSwitch which, bool on) {
  int32_t& setting = SwitchOf(which);
  setting = on ? 1 : 0;
  Save(SavedFieldOf(setting));
}

bool GameData::SoundSwitchOn(SoundSwitch which) { return SwitchOf(which) != 0; }

void GameData::ChooseCharacter(int32_t character) {
  m_number_Character = character;
  Save(SavedFieldOf(m_number_Character));
}

void GameData::SetPlot(int32_t plot) {
  m_now_Number_Ground = plot;
  Save(SavedFieldOf(m_now_Number_Ground));
}

bool GameData::SetChoice(int32_t& setting, int32_t value) {
  const SavedField& field = SavedFieldOf(setting);
  if (field.rule != LoadRule::Choice || value < 0 || value >= field.choices) {
    DebugLog::Warn("the setting \"" + std::string(field.name) + "\" cannot be " + std::to_string(value) +
                   "; nothing saved");
    return false;
  }
  setting = value;
  Save(field);
  return true;
}

void GameData::SetProgressDays(std::string days) {
  m_progress_Days = std::move(days);
  Save(SavedFieldOf(m_progress_Days));
}

void GameData::SetGateLock(int32_t misses, int32_t locks, std::string lockedUntil) {
  m_gate_Misses = misses;
  m_gate_Locks = locks;
  m_gate_LockedUntil = std::move(lockedUntil);
  SaveTogether({&SavedFieldOf(m_gate_Misses), &SavedFieldOf(m_gate_Locks), &SavedFieldOf(m_gate_LockedUntil)});
}

void GameData::StartAgain() {
  std::vector<PreferenceEntry> unit;
  for (const SavedField& field : SavedFields()) {
    // The parent's settings and the sound switches stay as they are.
    if (!field.saved() || field.rule == LoadRule::Choice || field.rule == LoadRule::Switch) continue;
    if (field.number) *field.number = field.numberDefault;
    if (field.text) *field.text = std::string(field.textDefault);
    unit.push_back(field.current());
  }
  Preferences::SetAll(unit);
  Load();
}

bool GameData::TakeFirstHelpShowing() {
  const SavedField& field = SavedFieldOf(m_help_Shown);
  m_help_Shown = Preferences::GetInt(field.name, field.numberDefault);
  if (m_help_Shown != 0) return false;
  m_help_Shown = 1;
  Save(field);
  return true;
}

std::string GameData::DisagreementWith(const std::vector<PreferenceEntry>& stored) {
  for (const PreferenceEntry& entry : stored) {
    const SavedField* field = FindSavedField(entry.key);
    if (!field || !field->saved()) continue;
    const PreferenceEntry held = field->current();
    // A value of the wrong kind reads as absent: GameData holds the default until the next save.
    const PreferenceEntry expected = entry.kind == field->kind ? entry : field->fallback();
    const bool same =
        held.kind == expected.kind && (held.kind == PreferenceKind::Int ? held.intValue == expected.intValue
                                                                        : held.stringValue == expected.stringValue);
    if (same) continue;
    auto describe = [](const PreferenceEntry& e) {
      return e.kind == PreferenceKind::Int ? std::to_string(e.intValue) : "\"" + e.stringValue + "\"";
    };
    return "GameData and the store disagree on \"" + entry.key + "\": the store holds " + describe(entry) +
           ", GameData " + describe(held);
  }
  return {};
}

}  // namespace sv
