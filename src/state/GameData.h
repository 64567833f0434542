// The player's progress in memory. Every field mirrors the saved value listed for it in
// SavedFields.h. Fields are read freely; every change goes through one of the operations
// below, which changes the field and saves it before returning (several keys as one unit where
// a change spans them, so a crash keeps all of it or none).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/PreferenceStore.h"

namespace sv {

enum class Help { AddTime, ChangeQuestion, ChooseAnswer };
enum class SoundSwitch { Sound, Music, Voice };

// What the build menu sells. A tree goes to a spot (0 or 1) and is of a kind (0 or 1).
struct Build {
  enum class Item { House, Car, Cat, Dog, Tree };
  Item item = Item::House;
  int treeSpot = 0;
  int treeKind = 0;

  static Build Tree(int spot, int kind) { return {Item::Tree, spot, kind}; }
};

// How a purchase went: only Bought took money.
enum class Purchase { Bought, TooDear, NotSaved };

struct GameData {
  static inline int32_t m_money = 0;
  static inline int32_t m_changeQuestionHelps = 0;
  static inline int32_t m_chooseAnswerHelps = 0;
  static inline int32_t m_addTimeHelps = 0;
  static inline int32_t m_plot = 0;               // the player's plot, 1..5 after a load
  static inline int32_t m_houseNumber = -1;       // kept for its default; nothing uses it
  static inline std::string m_houseName;          // "" or "newhouse"
  static inline int32_t m_hasCar = 0;
  static inline int32_t m_hasDog = 0;
  static inline int32_t m_hasCat = 0;
  static inline std::string m_tree1;         // "", "1" or "2"
  static inline std::string m_tree2;
  static inline int32_t m_characterChoice = 0;   // 0 is the default character, 1..5 the others
  static inline int32_t m_helpShown = 0;         // 1 once the town's help panel has been shown
  // The pause curtain's switches, 1 on (the default) or 0 off: effects, music, the voice.
  static inline int32_t m_soundOn = 1;
  static inline int32_t m_musicOn = 1;
  static inline int32_t m_voiceOn = 1;

  // A parent's choices (their ranges are in SavedFields.h; the corner also shows the switches).
  static inline int32_t m_levelSetting = 2;    // 0 Starter, 1 Explorer, 2 Classic, 3 Just right
  static inline int32_t m_timeSetting = 0;     // 0 normal, 1 relaxed (x2), 2 off
  static inline int32_t m_videosSetting = 1;   // 1 rewarded videos offered, 0 none
  static inline int32_t m_signsSetting = 0;    // 0 "÷" and "×", 1 ":" and "×", 2 ":" and "·"
  static inline std::string m_setting_Language;  // a tag of state/Languages.h; "" before the first start chose
  static inline int32_t m_setting_Steering = 0;  // 0 as the level has it, 1 easy steering, 2 the classic stick
  static inline int32_t m_setting_Map = 0;       // 0 as the level has it, 1 turns with the view, 2 north-up
  static inline int32_t m_setting_Reach = 2;   // Just right goes up to 0 + -, 1 x /, 2 the book's forms
  static inline int32_t m_setting_Age = 0;     // 0 not told, 1..4 ages 5..8, 5 nine or older
  static inline int32_t m_setting_Goal = 0;    // the report's goal a day: 0 ten minutes, 1 thirty questions
  // What the learning model knows of this child, in its saved form (learning/); "" before it
  // has met the child. Read defensively where it is used: a damaged one starts afresh.
  static inline std::string m_learning_Model;
  // The parents' report's per-day record, as saved (state/ProgressRecord.h reads and writes it).
  static inline std::string m_progressDays;
  // The parents' gate's lock (state/GateLock.h): wrong answers since the last lock or right
  // answer, locks since the last right answer, and when the lock ends ("" or seconds since 1970,
  // as text: a number of seconds outgrows 32 bits in 2038).
  static inline int32_t m_gateMisses = 0;
  static inline int32_t m_gateLocks = 0;
  static inline std::string m_gateLockedUntil;

  // Fills every field from the preference store. On a first run (no plot yet) it draws the
  // plot, 1..5, and stores it at once, so the plot never changes afterwards. A stored plot or
  // character outside 0..5 is read as absent, and money or a help stock beyond +-2,000,000,000
  // as +-1,000,000,000; each with a log line, and saved so. A learning model that cannot be read
  // starts afresh at the child's age (state/LearnerProgress.h), also logged and saved so.
  static void Load();

  // Back to the values a fresh process starts with (tests).
  static void ResetToStartValues();

  // --- changes -----------------------------------------------------------------------------
  // Each change is saved before it returns. When the store refuses it, it is undone: GameData
  // keeps the values the store still holds, the change says so (false, Purchase::NotSaved),
  // and the store's trouble() tells the notice why. A store that plays in memory only keeps it.
  // Money: a win, a gift (Earn); a fall into the water, Home from a challenge (Pay); the
  // result panel's amount, which is negative for a lost challenge (PayResult). At the younger
  // levels Pay and PayResult stop at zero.
  static bool Earn(int32_t amount);
  static bool Pay(int32_t amount);
  static bool PayResult(int32_t reward);

  // Spends one of the help's stock; false (and nothing changes) when the stock is empty or the
  // store refused.
  static bool UseHelp(Help help);
  static int32_t HelpStock(Help help);
  // The gift for watching an advertisement in a book: one added time, two changed questions and
  // one chosen answer, saved as one unit.
  static bool GiveHelpGift();

  // Takes the price and records the build, saved as one unit; nothing changes when the money
  // does not reach the price (TooDear) or the store refused the unit (NotSaved).
  static Purchase Buy(int32_t price, Build build);

  // Turns one of the pause curtain's sound switches on or off.
  static bool SetSoundSwitch(SoundSwitch which, bool on);
  static bool SoundSwitchOn(SoundSwitch which);

  static bool ChooseCharacter(int32_t character);
  // Saves the player's plot (drawn once, on the first run).
  static bool SetPlot(int32_t plot);

  // A parent's setting (m_levelSetting, m_timeSetting, m_videosSetting or m_signsSetting);
  // false (nothing changes) for a value outside the setting's range, or when the store refused it.
  static bool SetChoice(int32_t& setting, int32_t value);
  // The child's age (m_setting_Age's value) with the learning model that follows it
  // (state/LearnerProgress.h), as one unit.
  static bool SetChildAge(int32_t setting, std::string model);
  // The learning model's saved text alone (a damaged one replaced by a fresh model).
  static bool SetLearningModel(std::string model);
  // Several settings saved as one unit (the first start's age and the level it leads to); false
  // (nothing changes) when one value is outside its range or the store refused the unit.
  static bool SetChoices(std::initializer_list<std::pair<int32_t*, int32_t>> settings);
  // The language and the signs it brings, saved as one unit (false, nothing changed, for a tag the
  // game does not ship or signs outside their range, or when the store refused the unit).
  static bool SetLanguage(std::string tag, int32_t signs);
  // The progress record's new text (the money changes add their coins to it themselves).
  static bool SetProgressDays(std::string days);
  // An answer the learning model dealt: the progress record's new text and the model's, saved
  // as one unit, so that the report and the model never disagree about an answer.
  static bool SetAnswerRecords(std::string days, std::string model);
  // The parents' gate's lock, saved as one unit.
  static bool SetGateLock(int32_t misses, int32_t locks, std::string lockedUntil);
  // The parents' Start again: every saved field but the parents' settings back to its default,
  // with a newly drawn plot, saved as one unit, then loaded again. False (and nothing erased,
  // in the store or here) when the store refused the unit.
  static bool StartAgain();

  // True once per installation: on the first town visit, when the help panel shows. The store
  // decides, so it holds whatever wrote it. When the store refuses the mark, the panel still
  // shows now, and again next time.
  static bool TakeFirstHelpShowing();

  // --- checks ------------------------------------------------------------------------------
  // Empty when every saved field in memory agrees with the stored entries (as the store's
  // entries() lists them); otherwise which one does not. A stored value of the wrong kind reads
  // as absent, so GameData holds the default for it.
  static std::string DisagreementWith(const std::vector<PreferenceEntry>& stored);
};

}  // namespace sv
