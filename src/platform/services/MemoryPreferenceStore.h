// A preference store that lives in memory only: the default before a persistent one is
// installed, the fallback when the saved file cannot be used, the cache that persistent
// backends read from, and the store tests use.
#pragma once

#include <functional>
#include <map>

#include "platform/services/PreferenceStore.h"

namespace sv {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  // `healthy` is false for a fallback: values then last for this run only, which is not what
  // the game asked for.
  // `why` says, for a fallback, what keeps the values from being saved (the read-only run of a
  // second game on a held profile, or of a save a newer build made).
  explicit MemoryPreferenceStore(std::string description = "in memory", bool healthy = true,
                                 SavingTrouble why = SavingTrouble::CannotSave);

  std::optional<int32_t> readInt(std::string_view key) override;
  std::optional<std::string> readString(std::string_view key) override;
  bool hasKey(std::string_view key) override;
  // Kept, or MemoryOnly for a fallback; never refused.
  WriteOutcome writeInt(std::string_view key, int32_t value) override;
  WriteOutcome writeString(std::string_view key, std::string_view value) override;
  WriteOutcome writeAll(const std::vector<PreferenceEntry>& unit) override;
  // Back to absent (a backend undoing a unit it could not finish).
  void erase(std::string_view key);
  std::vector<PreferenceEntry> entries() override;
  bool healthy() const override { return healthy_; }
  std::string description() const override { return description_; }
  SavingTrouble trouble() const override { return healthy_ ? SavingTrouble::None : why_; }

 private:
  WriteOutcome outcome() const { return healthy_ ? WriteOutcome::Kept : WriteOutcome::MemoryOnly; }

  std::map<std::string, PreferenceEntry, std::less<>> values_;
  std::string description_;
  bool healthy_;
  SavingTrouble why_;
};

}  // namespace sv
