// The preference store: a small key-value store of 32-bit integers and texts that keeps the
// player's progress between runs. Game code reaches it through Preferences (Preferences.h);
// backends are MemoryPreferenceStore, SqlitePreferenceStore (native) and
// LocalStoragePreferenceStore (web).
//
// Every backend keeps the same rules:
//   - a key holds one value of one kind; writing the other kind replaces it;
//   - a value stored as one kind and read as the other reads as absent, with one warning that
//     names the key (a save from an older build can never crash a read);
//   - a write is done when the call returns (no flush step), and the call says how it went
//     (WriteOutcome). A store whose file (or localStorage) is in use takes a write or a unit
//     whole or not at all: a refused one changes neither the file nor what reads back, and
//     healthy() is false until a later write lands. A store that holds its values in memory
//     only from the start (the save could not be opened, the profile is in use) keeps every
//     write for the rest of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

enum class PreferenceKind { Int, String };

// How a write (or a unit) went.
enum class WriteOutcome {
  Kept,        // it reached where this store keeps values
  MemoryOnly,  // it reads back for this run only: the store plays on in memory
  Refused,     // nothing changed, neither in the store's file nor in what reads back
};

// Why progress is not being kept, for the notice the game shows once.
enum class SavingTrouble {
  None,          // every write lands where it should
  CannotSave,    // the save could not be opened or written (a full disk, no permission...)
  ProfileInUse,  // another running game holds the profile: this one only reads it
  NewerVersion,  // a newer build of the game made the save: this one only reads it
  Refused,       // the most recent change could not be saved, and was undone
};

// One stored key, for state dumps. Only the field of `kind` is meaningful.
struct PreferenceEntry {
  std::string key;
  PreferenceKind kind = PreferenceKind::Int;
  int32_t intValue = 0;
  std::string stringValue;

  bool operator==(const PreferenceEntry&) const = default;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // The value, or nothing when the key is absent or holds the other kind.
  virtual std::optional<int32_t> readInt(std::string_view key) = 0;
  virtual std::optional<std::string> readString(std::string_view key) = 0;
  // True when the key holds a value of either kind. Never logs.
  virtual bool hasKey(std::string_view key) = 0;

  virtual WriteOutcome writeInt(std::string_view key, int32_t value) = 0;
  virtual WriteOutcome writeString(std::string_view key, std::string_view value) = 0;
  // Writes several keys as one unit: after a crash or a refusal the file holds all of them or
  // none (a purchase's price with its build, the help gift's three stocks), and so does what
  // reads back. Each entry's `kind` says which of its values is written.
  virtual WriteOutcome writeAll(const std::vector<PreferenceEntry>& unit) = 0;

  // Every stored key with its kind and value, sorted by key (byte order).
  virtual std::vector<PreferenceEntry> entries() = 0;

  // False when progress is not being kept as it should (a fallback to memory after the file
  // could not be used, or a most recent write that was refused); description() says where
  // values go and why.
  virtual bool healthy() const = 0;
  virtual std::string description() const = 0;
  // What the on-screen notice should say; None exactly when healthy().
  virtual SavingTrouble trouble() const { return healthy() ? SavingTrouble::None : SavingTrouble::CannotSave; }
};

}  // namespace sv
