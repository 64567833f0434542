#include "platform/services/Preferences.h"

#include <utility>  // Required for: std::move

#include "platform/services/Runtime.h"

namespace sv {

int Preferences::GetInt(std::string_view key, int def) { return Store().readInt(key).value_or(def); }

std::string Preferences::GetString(std::string_view key, std::string def) {
  std::optional<std::string> value = Store().readString(key);
  return value ? std::move(*value) : std::move(def);
}

WriteOutcome Preferences::SetInt(std::string_view key, int value) { return Store().writeInt(key, value); }

WriteOutcome Preferences::SetString(std::string_view key, std::string_view value) {
  return Store().writeString(key, value);
}

WriteOutcome Preferences::SetAll(const std::vector<PreferenceEntry>& unit) { return Store().writeAll(unit); }

bool Preferences::HasKey(std::string_view key) { return Store().hasKey(key); }

void Preferences::Use(std::unique_ptr<PreferenceStore> store) { Runtime::Current().usePreferences(std::move(store)); }

PreferenceStore& Preferences::Store() { return Runtime::Current().preferences(); }

}  // namespace sv
