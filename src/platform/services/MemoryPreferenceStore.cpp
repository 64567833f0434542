#include "platform/services/MemoryPreferenceStore.h"

#include <utility>  // Required for: std::move

#include "platform/services/DebugLog.h"

namespace sv {
namespace {

void WarnWrongKind(std::string_view key, PreferenceKind stored) {
  const bool storedInt = stored == PreferenceKind::Int;
  DebugLog::Warn(std::string("preference \"") + std::string(key) + "\" holds " + (storedInt ? "a number" : "a text") +
                 " but was read as " + (storedInt ? "a text" : "a number") + ": treated as absent");
}

}  // namespace

MemoryPreferenceStore::MemoryPreferenceStore(std::string description, bool healthy, SavingTrouble why)
    : description_(std::move(description)),
      healthy_(healthy),
      why_(why == SavingTrouble::None ? SavingTrouble::CannotSave : why) {}

std::optional<int32_t> MemoryPreferenceStore::readInt(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // The entry stays in place after a mismatch, so a later readString still finds the text.
  if (found->second.kind != PreferenceKind::Int) {
    WarnWrongKind(key, found->second.kind);
    return std::nullopt;
  }
  return found->second.intValue;
}

std::optional<std::string> MemoryPreferenceStore::readString(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  if (found->second.kind != PreferenceKind::String) {
    WarnWrongKind(key, found->second.kind);
    return std::nullopt;
  }
  return found->second.stringValue;
}

// Ignores the kind, so this can be true for a key that readInt reports as absent.
bool MemoryPreferenceStore::hasKey(std::string_view key) { return values_.find(key) != values_.end(); }

WriteOutcome MemoryPreferenceStore::writeInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), PreferenceEntry{std::string(key), PreferenceKind::Int, value, {}});
  return outcome();
}

WriteOutcome MemoryPreferenceStore::writeString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key),
                           PreferenceEntry{std::string(key), PreferenceKind::String, 0, std::string(value)});
  return outcome();
}

void MemoryPreferenceStore::erase(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

std::vector<PreferenceEntry> MemoryPreferenceStore::entries() {
  std::vector<PreferenceEntry> all;
  all.reserve(values_.size());
  for (const auto& [key, entry] : values_) all.push_back(entry);
  return all;
}

WriteOutcome MemoryPreferenceStore::writeAll(const std::vector<PreferenceEntry>& unit) {
  for (const PreferenceEntry& entry : unit) {
    if (entry.kind == PreferenceKind::Int) {
      writeInt(entry.key, entry.intValue);
    } else {
      writeString(entry.key, entry.stringValue);
    }
  }
  return outcome();
}

}  // namespace sv
