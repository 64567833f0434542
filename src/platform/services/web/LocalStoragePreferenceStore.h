// The web preference store: the browser's localStorage, which survives browser restarts.
//
// Saved-data format: one localStorage item per key, named "sumville:<key>", whose value carries
// its kind: "i:<decimal int32>" (e.g. "i:42", "i:-7") or "s:<text>" (e.g. "s:Anna"). An item
// that does not parse is treated as absent, with a warning naming the key, and left as it is
// until the game writes that key again.
//
// Items are read once when the store is made; reads then come from memory and every write goes
// to both, synchronously. When localStorage is missing (Node.js running the web tests, or a
// browser that blocks storage) the store keeps values in memory only, saying so once per run;
// a write the browser refuses (storage full) is logged and still reads back for this run.
// A unit of several keys (writeAll) is first written whole as the journal item
// "sumville-unit" ("<bytes>:<item name><bytes>:<item value>" per item), then item by item, and
// the journal is removed last; a start that finds it writes its items again before reading.
//
// The item "sumville-format" holds the format of the saved items, "1" for this one; a start
// writes it only when it is absent. A later build that changes the format raises it; this build
// then only reads what it can of the items (not even finishing a journal) and plays in memory
// (trouble() == NewerVersion), so that it never writes over what it does not understand. Items
// of keys it has no use for are left as they are.
#pragma once

#include <string>

#include "platform/services/MemoryPreferenceStore.h"

namespace sv {

class LocalStoragePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kPrefix = "sumville:";
  static constexpr const char* kJournal = "sumville-unit";
  static constexpr const char* kFormat = "sumville-format";
  static constexpr int32_t kFormatVersion = 1;

  LocalStoragePreferenceStore();

  std::optional<int32_t> readInt(std::string_view key) override { return cache_.readInt(key); }
  std::optional<std::string> readString(std::string_view key) override { return cache_.readString(key); }
  bool hasKey(std::string_view key) override { return cache_.hasKey(key); }
  void writeInt(std::string_view key, int32_t value) override;
  void writeString(std::string_view key, std::string_view value) override;
  void writeAll(const std::vector<PreferenceEntry>& unit) override;
  std::vector<PreferenceEntry> entries() override { return cache_.entries(); }
  bool healthy() const override { return available_ && !writeFailed_; }
  std::string description() const override;
  bool lastWriteKept() const override { return lastWriteKept_; }
  SavingTrouble trouble() const override;

 private:
  void save(std::string_view key, const std::string& encoded);
  void finishInterruptedUnit();
  // Reads (and, when absent, writes) the format item; true when a newer build saved the items.
  bool newerFormatSaved();

  MemoryPreferenceStore cache_;
  bool available_ = false;  // false also while a newer build's items are only read
  int32_t newerFormat_ = 0;  // the format a newer build saved in, or 0
  bool writeFailed_ = false;
  bool lastWriteKept_ = true;
};

}  // namespace sv
