// The web preference store: the browser's localStorage, which survives browser restarts.
//
// Saved-data format: one localStorage item per key, named "sumville:<key>", whose value carries
// its kind: "i:<decimal int32>" (e.g. "i:42", "i:-7") or "s:<text>" (e.g. "s:Anna"). An item
// that does not parse is treated as absent, with a warning naming the key, and left as it is
// until the game writes that key again.
//
// Items are read once when the store is made; reads then come from memory, and a write goes to
// localStorage first and to memory once it landed. When localStorage is missing (Node.js
// running the web tests, or a browser that blocks storage) the store keeps values in memory
// only, saying so once per run. A write the browser refuses (storage full) is logged, Refused,
// and changes nothing.
// A unit of several keys (writeAll) is first written whole as the journal item
// "sumville-journal" ("<bytes>:<item name><bytes>:<what it held><bytes>:<item value>" per item,
// what it held being "+<old value>" or "-" for absent), then item by item, and the journal is
// removed last. When the browser refuses an item, the items before it get back what they held
// and the journal goes. A start that finds the journal finishes the unit when every item holds
// what the unit found or what it writes (or undoes it, when finishing is refused); when an item
// holds anything else, a later save went over it, and the journal is dropped without writing.
// The journal of older builds, "sumville-unit" ("<bytes>:<item name><bytes>:<item value>" per
// item, which older builds write again at every start), is finished once when it can be and
// dropped otherwise; older builds never look at "sumville-journal".
//
// The item "sumville-format" holds the format of the saved items, "1" for this one; a start
// writes it only when it is absent. A later build that changes the format raises it; this build
// then only reads what it can of the items (not even finishing a journal) and plays in memory
// (trouble() == NewerVersion), so that it never writes over what it does not understand. Items
// of keys it has no use for are left as they are.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/MemoryPreferenceStore.h"

namespace sv {

class LocalStoragePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kPrefix = "sumville:";
  static constexpr const char* kJournal = "sumville-journal";
  static constexpr const char* kLegacyJournal = "sumville-unit";
  static constexpr const char* kFormat = "sumville-format";
  static constexpr int32_t kFormatVersion = 1;

  LocalStoragePreferenceStore();

  std::optional<int32_t> readInt(std::string_view key) override { return cache_.readInt(key); }
  std::optional<std::string> readString(std::string_view key) override { return cache_.readString(key); }
  bool hasKey(std::string_view key) override { return cache_.hasKey(key); }
  WriteOutcome writeInt(std::string_view key, int32_t value) override;
  WriteOutcome writeString(std::string_view key, std::string_view value) override;
  WriteOutcome writeAll(const std::vector<PreferenceEntry>& unit) override;
  std::vector<PreferenceEntry> entries() override { return cache_.entries(); }
  bool healthy() const override { return available_ && !refused_ && pending_.empty(); }
  std::string description() const override;
  SavingTrouble trouble() const override;

 private:
  // Reads one item into memory (absent for nothing or a value that does not parse).
  void cacheItem(const std::string& name, const std::optional<std::string>& value, bool warn);
  void finishLegacyUnit();
  void finishInterruptedUnit();
  // Reads (and, when absent, writes) the format item; true when a newer build saved the items.
  bool newerFormatSaved();
  // Gives the items of a unit that could not be undone what they held before it; true once
  // that landed (or nothing waits), and the journal is gone.
  bool settlePending();

  MemoryPreferenceStore cache_;
  bool available_ = false;  // false also while a newer build's items are only read
  int32_t newerFormat_ = 0;  // the format a newer build saved in, or 0
  bool refused_ = false;  // the most recent write was refused
  // Items of a unit refused halfway that still wait to get back what they held (rare: a step
  // back is refused only when the quota shrank meanwhile). No write is tried before they have.
  std::vector<std::pair<std::string, std::optional<std::string>>> pending_;
};

}  // namespace sv
