#include "state/GameData.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/services/SharedRandom.h"
#include "state/Family.h"
#include "state/GateLock.h"
#include "state/Languages.h"
#include "state/ParentSettings.h"
#include "state/LearnerProgress.h"
#include "state/ProgressRecord.h"
#include "state/SavedFields.h"

namespace sv {
namespace {

// A refused write left the store's copy as it was: the field takes it back from there, so
// that memory never shows a change the next start would not find.
void PutBack(const SavedField& field) {
  if (field.text) *field.text = Preferences::GetString(family::KeyOf(field), std::string(field.textDefault));
  if (field.number) *field.number = Preferences::GetInt(family::KeyOf(field), field.numberDefault);
}

// One unit: after a crash or a refusal the store holds every one of these fields or none of
// them, and so does GameData. False when the store refused it (then the fields are put back).
bool SaveTogether(std::span<const SavedField* const> fields) {
  std::vector<PreferenceEntry> unit;
  unit.reserve(fields.size());
  for (const SavedField* field : fields) {
    unit.push_back(field->current());
    unit.back().key = family::KeyOf(*field);
  }
  const WriteOutcome outcome = unit.size() == 1 ? (unit[0].kind == PreferenceKind::Int
                                                       ? Preferences::SetInt(unit[0].key, unit[0].intValue)
                                                       : Preferences::SetString(unit[0].key, unit[0].stringValue))
                                                : Preferences::SetAll(unit);
  if (outcome != WriteOutcome::Refused) return true;
  for (const SavedField* field : fields) PutBack(*field);
  return false;
}

bool SaveTogether(std::initializer_list<const SavedField*> fields) {
  return SaveTogether(std::span<const SavedField* const>(fields.begin(), fields.size()));
}

bool Save(const SavedField& field) { return SaveTogether({&field}); }

// Money and help stocks change by a few dozen at a time: no play reaches two billion (that is
// some 66 million wins). A saved value beyond it (a damaged or edited save) could overflow 32
// bits at the next win or gift, so it is read as one billion (with its sign) and saved so:
// far enough below the limit that nothing earned afterwards is ever cut by a later load.
constexpr int32_t kLargestCount = 2000000000;
constexpr int32_t kRepairedCount = 1000000000;

// What a load makes of a stored number under the field's rule: the number itself, or what
// stands in for one the rule cannot trust. Plots and characters are used as indices, so a value
// no version of the game writes reads as absent rather than indexing outside the town (the plot
// is then drawn anew). A parent's setting is an index into its choices: anything else reads as
// a new installation's. A switch is 0 or 1; anything else reads as on: a broken value must never
// leave a child without sound they did not turn off.
int32_t LoadedNumber(const SavedField& field, int32_t stored) {
  switch (field.rule) {
    case LoadRule::Count:
      if (stored >= -kLargestCount && stored <= kLargestCount) return stored;
      return stored > 0 ? kRepairedCount : -kRepairedCount;
    case LoadRule::SmallNumber:
      return stored >= 0 && stored <= 5 ? stored : field.numberDefault;
    case LoadRule::Choice:
      return stored >= 0 && stored < field.choices ? stored : field.numberDefault;
    case LoadRule::Switch:
      return stored == 0 || stored == 1 ? stored : 1;
    case LoadRule::AsStored:
    case LoadRule::LockEnd:
    case LoadRule::Model:
    case LoadRule::Language:
    case LoadRule::MemoryOnly:
      break;
  }
  return stored;
}

// Reads a number and, when its rule put something else in its place, logs it and saves that,
// so that the store and GameData agree from here on. A store that refuses the repair keeps
// what it had, which still loads as the same value.
int32_t ReadNumber(const SavedField& field) {
  const std::string key = family::KeyOf(field);
  const int32_t stored = Preferences::GetInt(key, field.numberDefault);
  const int32_t loaded = LoadedNumber(field, stored);
  if (loaded == stored) return stored;
  std::string why;
  switch (field.rule) {
    case LoadRule::Count:
      why = ", beyond " + std::to_string(stored > 0 ? kLargestCount : -kLargestCount) +
            ", which no play reaches; using " + std::to_string(loaded) + " instead";
      break;
    case LoadRule::SmallNumber:
      why = ", outside 0..5; using the default instead";
      break;
    case LoadRule::Choice:
      why = ", outside 0.." + std::to_string(field.choices - 1) + "; using " + std::to_string(loaded) + " instead";
      break;
    default:
      why = ", neither 0 nor 1; the switch is on";
      break;
  }
  DebugLog::Warn("saved \"" + key + "\" is " + std::to_string(stored) + why);
  Preferences::SetInt(key, loaded);
  return loaded;
}

// The end of the gate's lock, read against the clock: a damaged or far-off end would keep the
// parents out for longer than any lock lasts.
std::string ReadLockEnd(const SavedField& field) {
  const std::string key = family::KeyOf(field);
  const std::string stored = Preferences::GetString(key, std::string(field.textDefault));
  bool damaged = false;
  std::string kept = gatelock::ReadLockEnd(stored, GameData::m_gateLocks, damaged);
  if (!damaged) return kept;
  DebugLog::Warn("saved \"" + key + "\" is \"" + stored.substr(0, 40) +
                 "\", not a time within the lock's length from now; the lock ends at " + kept + " instead");
  Preferences::SetString(key, kept);
  return kept;
}

// A language the game does not ship reads as none (saved so); the start (parents/LanguageChoice.h) has
// already put the system's language in its place before the progress loads.
std::string ReadLanguage(const SavedField& field) {
  const std::string key = family::KeyOf(field);
  const std::string stored = Preferences::GetString(key, std::string(field.textDefault));
  if (stored.empty() || FindLanguage(stored)) return stored;
  DebugLog::Warn("saved \"" + key + "\" is \"" + stored.substr(0, 40) + "\", not a language the game has");
  Preferences::SetString(key, field.textDefault);
  return std::string(field.textDefault);
}

void LoadField(const SavedField& field) {
  if (field.text) {
    if (field.rule == LoadRule::LockEnd)
      *field.text = ReadLockEnd(field);
    else if (field.rule == LoadRule::Language)
      *field.text = ReadLanguage(field);
    else
      *field.text = Preferences::GetString(family::KeyOf(field), std::string(field.textDefault));
    return;
  }
  if (field.number && field.saved()) *field.number = ReadNumber(field);
}

int32_t& StockOf(Help help) {
  switch (help) {
    case Help::AddTime:
      return GameData::m_addTimeHelps;
    case Help::ChangeQuestion:
      return GameData::m_changeQuestionHelps;
    case Help::ChooseAnswer:
      break;
  }
  return GameData::m_chooseAnswerHelps;
}

// Saved tree values: "1" is kind 0; read back, any other value that is not empty is kind 1.
const char* TreeValue(int kind) { return kind == 0 ? "1" : "2"; }

// Records a build in memory and says which field now holds it.
const SavedField& Record(const Build& build) {
  switch (build.item) {
    case Build::Item::House:
      GameData::m_houseName = "newhouse";
      return SavedFieldOf(GameData::m_houseName);
    case Build::Item::Car:
      GameData::m_hasCar = 1;
      return SavedFieldOf(GameData::m_hasCar);
    case Build::Item::Cat:
      GameData::m_hasCat = 1;
      return SavedFieldOf(GameData::m_hasCat);
    case Build::Item::Dog:
      GameData::m_hasDog = 1;
      return SavedFieldOf(GameData::m_hasDog);
    case Build::Item::Tree:
      break;
  }
  std::string& spot = build.treeSpot == 0 ? GameData::m_tree1 : GameData::m_tree2;
  spot = TreeValue(build.treeKind);
  return SavedFieldOf(spot);
}

// The parents' report counts the coins of every money change that was saved. The money is
// saved first, on its own: a crash between the two writes loses one change from the report,
// never a coin.
void NoteCoinsInReport(int32_t change) {
  if (NoteCoins(change)) Save(SavedFieldOf(GameData::m_progressDays));
}

int32_t& SwitchOf(SoundSwitch which) {
  switch (which) {
    case SoundSwitch::Sound:
      return GameData::m_soundOn;
    case SoundSwitch::Music:
      return GameData::m_musicOn;
    case SoundSwitch::Voice:
      break;
  }
  return GameData::m_voiceOn;
}

bool ChangeMoney(int32_t change) {
  GameData::m_money += change;
  if (!Save(SavedFieldOf(GameData::m_money))) return false;
  NoteCoinsInReport(change);
  return true;
}

// At the younger levels (every level but Classic) a charge takes what there is and no more, so
// a child's coins never go below zero there; a balance already below zero (from Classic play)
// is charged nothing. Classic's money has no lower limit, as it always had.
int32_t Chargeable(int32_t change) {
  if (change >= 0 || CurrentLevel() == Level::Classic) return change;
  return std::max(change, -std::max(GameData::m_money, 0));
}

// A parent's setting takes one of its choices only; anything else is refused with a log line.
bool ChoiceAllowed(const SavedField& field, int32_t value) {
  if (field.rule == LoadRule::Choice && value >= 0 && value < field.choices) return true;
    DebugLog::Warn("the setting \"" + std::string(field.name) + "\" cannot be " + std::to_string(value) +
                   "; nothing saved");
  return false;
}

// The plot, 1..5, drawn once.
int32_t DrawPlot() { return SharedRandom::Range(1, 6); }

}  // namespace

void GameData::Load() {
  family::ReadPlayingSlot();
  for (const SavedField& field : SavedFields()) LoadField(field);
  // The learning model is read here like the rest: a damaged one starts afresh now, with its
  // log line, rather than in the middle of a challenge.
  CurrentLearner();
  if (m_plot != 0) return;
  // The town needs a plot: one the store refuses is played for this run and drawn again next time.
  const int32_t plot = DrawPlot();
  if (!SetPlot(plot)) m_plot = plot;
}

void GameData::ResetToStartValues() {
  for (const SavedField& field : SavedFields()) {
    if (field.number) *field.number = field.numberDefault;
    if (field.text) *field.text = std::string(field.textDefault);
  }
  ForgetLearnerForTests();
  family::ForgetPlayingForTests();
}

bool GameData::Earn(int32_t amount) { return ChangeMoney(amount); }
bool GameData::Pay(int32_t amount) { return ChangeMoney(Chargeable(-amount)); }
bool GameData::PayResult(int32_t reward) { return ChangeMoney(Chargeable(reward)); }

bool GameData::UseHelp(Help help) {
  int32_t& stock = StockOf(help);
  if (stock < 1) return false;
  --stock;
  return Save(SavedFieldOf(stock));
}

int32_t GameData::HelpStock(Help help) { return StockOf(help); }

bool GameData::GiveHelpGift() {
  m_addTimeHelps += 1;
  m_changeQuestionHelps += 2;
  m_chooseAnswerHelps += 1;
  return SaveTogether({&SavedFieldOf(m_addTimeHelps), &SavedFieldOf(m_changeQuestionHelps),
                       &SavedFieldOf(m_chooseAnswerHelps)});
}

Purchase GameData::Buy(int32_t price, Build build) {
  if (m_money < price) return Purchase::TooDear;
  m_money -= price;
  const SavedField& built = Record(build);
  if (!SaveTogether({&SavedFieldOf(m_money), &built})) return Purchase::NotSaved;
  NoteCoinsInReport(-price);
  return Purchase::Bought;
}

bool GameData::SetSoundSwitch(SoundSwitch which, bool on) {
  int32_t& setting = SwitchOf(which);
  setting = on ? 1 : 0;
  return Save(SavedFieldOf(setting));
}

bool GameData::SoundSwitchOn(SoundSwitch which) { return SwitchOf(which) != 0; }

bool GameData::ChooseCharacter(int32_t character) {
  m_characterChoice = character;
  return Save(SavedFieldOf(m_characterChoice));
}

bool GameData::SetPlot(int32_t plot) {
  m_plot = plot;
  return Save(SavedFieldOf(m_plot));
}

bool GameData::SetChoice(int32_t& setting, int32_t value) {
  const SavedField& field = SavedFieldOf(setting);
  if (!ChoiceAllowed(field, value)) return false;
  setting = value;
  return Save(field);
}

bool GameData::SetChildAge(int32_t setting, std::string model) {
  const SavedField& age = SavedFieldOf(m_setting_Age);
  if (!ChoiceAllowed(age, setting)) return false;
  m_setting_Age = setting;
  m_learning_Model = std::move(model);
  return SaveTogether({&age, &SavedFieldOf(m_learning_Model)});
}

bool GameData::SetLearningModel(std::string model) {
  m_learning_Model = std::move(model);
  return Save(SavedFieldOf(m_learning_Model));
}

bool GameData::SetChoices(std::initializer_list<std::pair<int32_t*, int32_t>> settings) {
  std::vector<const SavedField*> fields;
  for (const auto& [setting, value] : settings) {
    const SavedField& field = SavedFieldOf(*setting);
    if (!ChoiceAllowed(field, value)) return false;
    fields.push_back(&field);
  }
  for (const auto& [setting, value] : settings) *setting = value;
  return SaveTogether(fields);
}

bool GameData::SetLanguage(std::string tag, int32_t signs) {
  const SavedField& signsField = SavedFieldOf(m_signsSetting);
  if (FindLanguage(tag) == nullptr) {
    DebugLog::Warn("the game has no language \"" + tag.substr(0, 40) + "\"; nothing saved");
    return false;
  }
  if (!ChoiceAllowed(signsField, signs)) return false;
  m_setting_Language = std::move(tag);
  m_signsSetting = signs;
  return SaveTogether({&SavedFieldOf(m_setting_Language), &signsField});
}

bool GameData::SetProgressDays(std::string days) {
  m_progressDays = std::move(days);
  return Save(SavedFieldOf(m_progressDays));
}

bool GameData::SetAnswerRecords(std::string days, std::string model) {
  m_progressDays = std::move(days);
  m_learning_Model = std::move(model);
  return SaveTogether({&SavedFieldOf(m_progressDays), &SavedFieldOf(m_learning_Model)});
}

bool GameData::SetGateLock(int32_t misses, int32_t locks, std::string lockedUntil) {
  m_gateMisses = misses;
  m_gateLocks = locks;
  m_gateLockedUntil = std::move(lockedUntil);
  return SaveTogether(
      {&SavedFieldOf(m_gateMisses), &SavedFieldOf(m_gateLocks), &SavedFieldOf(m_gateLockedUntil)});
}

bool GameData::StartAgain() {
  // The new plot belongs to the unit: erased without it, the next start would draw and save a
  // plot of its own, and a refusal between the two would leave neither the old town nor a new one.
  std::vector<PreferenceEntry> unit;
  for (const SavedField& field : SavedFields()) {
    // The parent's settings and the sound switches stay as they are.
    if (!field.saved() || field.rule == LoadRule::Choice || field.rule == LoadRule::Switch ||
        field.rule == LoadRule::Language)
      continue;
    PreferenceEntry fresh = field.fallback();
    fresh.key = family::KeyOf(field);
    if (field.number == &m_plot) fresh.intValue = DrawPlot();
    unit.push_back(std::move(fresh));
  }
  if (Preferences::SetAll(unit) == WriteOutcome::Refused) return false;
  Load();
  return true;
}

bool GameData::TakeFirstHelpShowing() {
  const SavedField& field = SavedFieldOf(m_helpShown);
  m_helpShown = Preferences::GetInt(family::KeyOf(field), field.numberDefault);
  if (m_helpShown != 0) return false;
  m_helpShown = 1;
  Save(field);
  return true;
}

std::string GameData::DisagreementWith(const std::vector<PreferenceEntry>& stored) {
  for (const PreferenceEntry& entry : stored) {
    // Only the child playing now is in memory: another child's keys are theirs alone.
    const SavedField* field = family::FieldOfKey(entry.key, family::PlayingSlot());
    if (!field || !field->saved()) continue;
    const PreferenceEntry held = field->current();
    // A value of the wrong kind reads as absent: GameData holds the default until the next save.
    // A number its rule cannot trust reads as what a load puts in its place (its repair may
    // have been refused); a plot that reads as absent is drawn, and any plot drawn agrees.
    PreferenceEntry expected = entry.kind == field->kind ? entry : field->fallback();
    if (expected.kind == PreferenceKind::Int) expected.intValue = LoadedNumber(*field, expected.intValue);
    if (field->number == &m_plot && expected.intValue == 0 && held.intValue >= 1 && held.intValue <= 5)
      continue;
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
