// The preferences game code calls: named values that survive between runs.
//
// Calls go straight to the store of the current Runtime (write-through: a Set is saved when it
// returns, and there is no flush). Until the app installs a persistent store with Use, an
// in-memory store serves, so headless code and tests work without any set-up; each Runtime
// starts with an empty one of its own. The native app installs
// SqlitePreferenceStore::Open(ProfileFolder(option)), the web app a LocalStoragePreferenceStore.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/PreferenceStore.h"

namespace sv {

class Preferences {
 public:
  // The stored integer, or `def` when the key is absent or holds a text.
  static int GetInt(std::string_view key, int def = 0);
  // The stored text, or `def` when the key is absent or holds an integer.
  static std::string GetString(std::string_view key, std::string def = {});
  // Each says how the write went; a Refused one changed nothing (PreferenceStore.h).
  static WriteOutcome SetInt(std::string_view key, int value);
  static WriteOutcome SetString(std::string_view key, std::string_view value);
  // Saves several keys as one unit (all or none reach the file); see PreferenceStore::writeAll.
  static WriteOutcome SetAll(const std::vector<PreferenceEntry>& unit);
  // True when the key holds a value of either kind.
  static bool HasKey(std::string_view key);

  // Replaces the current runtime's store (the old one is closed). Null installs a fresh
  // in-memory store.
  static void Use(std::unique_ptr<PreferenceStore> store);
  // The current store; valid until the next Use.
  static PreferenceStore& Store();
};

}  // namespace sv
