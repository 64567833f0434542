// A preference store for tests that refuses writes on demand, the way a full disk or a full
// localStorage does: a refused write or unit changes nothing. It also lists the keys of every
// write it was asked for, one entry per call, so a test can see which keys travel together.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/MemoryPreferenceStore.h"

namespace sv::testing {

// What a store refuses from the moment it is told.
struct Refusal {
  enum class Kind {
    Nothing,
    Units,       // every unit of several keys (a disk with room for a small write only)
    Key,         // any write that touches `key`
    Everything,  // every write
  };
  Refusal(Kind refused = Kind::Nothing, std::string what = {}) : kind(refused), key(std::move(what)) {}

  Kind kind;
  std::string key;

  static Refusal Of(std::string key) { return {Kind::Key, std::move(key)}; }
};

class RefusingStore final : public PreferenceStore {
 public:
  void refuse(Refusal refusal) { refusal_ = std::move(refusal); }
  const std::vector<std::vector<std::string>>& calls() const { return calls_; }
  void forgetCalls() { calls_.clear(); }

  std::optional<int32_t> readInt(std::string_view key) override { return values_.readInt(key); }
  std::optional<std::string> readString(std::string_view key) override { return values_.readString(key); }
  bool hasKey(std::string_view key) override { return values_.hasKey(key); }
  WriteOutcome writeInt(std::string_view key, int32_t value) override {
    return write({{std::string(key), PreferenceKind::Int, value, {}}}, false);
  }
  WriteOutcome writeString(std::string_view key, std::string_view value) override {
    return write({{std::string(key), PreferenceKind::String, 0, std::string(value)}}, false);
  }
  WriteOutcome writeAll(const std::vector<PreferenceEntry>& unit) override { return write(unit, true); }
  std::vector<PreferenceEntry> entries() override { return values_.entries(); }
  bool healthy() const override { return !refused_; }
  std::string description() const override { return refused_ ? "refusing writes" : "in memory, refusing on demand"; }
  SavingTrouble trouble() const override { return refused_ ? SavingTrouble::Refused : SavingTrouble::None; }

 private:
  WriteOutcome write(const std::vector<PreferenceEntry>& unit, bool asUnit) {
    std::vector<std::string> keys;
    bool touched = false;
    for (const PreferenceEntry& entry : unit) {
      keys.push_back(entry.key);
      touched = touched || entry.key == refusal_.key;
    }
    calls_.push_back(keys);
    using Kind = Refusal::Kind;
    refused_ = refusal_.kind == Kind::Everything || (refusal_.kind == Kind::Units && asUnit) ||
               (refusal_.kind == Kind::Key && touched);
    if (refused_) return WriteOutcome::Refused;
    return values_.writeAll(unit);
  }

  MemoryPreferenceStore values_;
  Refusal refusal_;
  bool refused_ = false;
  std::vector<std::vector<std::string>> calls_;
};

}  // namespace sv::testing
