#include "platform/services/Preferences.h"

#include <utility>  // Required for: std::move

#include "platform/services/MemoryPreferenceStore.h"

namespace sv {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int def) { return Store().readInt(key).value_or(def); }

std::string Preferences::GetString(std::string_view key, std::string def) {
  std::optional<std::string> value = Store().readString(key);
  return value ? std::move(*value) : std::move(def);
}

void Preferences::SetInt(std::string_view key, int value) { Store().writeInt(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Store().writeString(key, value); }

void Preferences::SetAll(const std::vector<PreferenceEntry>& unit) { Store().writeAll(unit); }

bool Preferences::HasKey(std::string_view key) { return Store().hasKey(key); }

void Preferences::Use(std::unique_ptr<PreferenceStore> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

PreferenceStore& Preferences::Store() { return *Current(); }

}  // namespace sv
