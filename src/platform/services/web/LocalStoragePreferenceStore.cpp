#include "platform/services/web/LocalStoragePreferenceStore.h"

#include <emscripten.h>  // Required for: EM_JS

#include <cerrno>
#include <cstdlib>  // Required for: strtol
#include <utility>
#include <vector>

#include "platform/services/DebugLog.h"

// The EM_JS bodies are JavaScript, which the C++ formatter would break.
// clang-format off
// Touching localStorage can throw (storage disabled by the user), so every access is guarded.
EM_JS(int, sv_local_storage_available, (), {
  try {
    return (typeof localStorage !== 'undefined' && localStorage !== null) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, sv_local_storage_length, (), {
  try {
    return localStorage.length;
  } catch (e) {
    return 0;
  }
});

// Copies item `index`'s name (which == 0) or value (which == 1) into `buffer` when it fits;
// returns the UTF-8 size without the terminator, or -1 when the item is gone.
EM_JS(int, sv_local_storage_item, (int index, int which, char* buffer, int capacity), {
  try {
    var name = localStorage.key(index);
    if (name === null) return -1;
    var text = which === 0 ? name : localStorage.getItem(name);
    if (text === null) return -1;
    var size = lengthBytesUTF8(text);
    if (size < capacity) stringToUTF8(text, buffer, capacity);
    return size;
  } catch (e) {
    return -1;
  }
});

// 1 when stored; 0 when the browser refused (quota exceeded, storage blocked).
EM_JS(int, sv_local_storage_set, (const char* name, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

// Like sv_local_storage_item, for the item named `name`.
EM_JS(int, sv_local_storage_get, (const char* name, char* buffer, int capacity), {
  try {
    var text = localStorage.getItem(UTF8ToString(name));
    if (text === null) return -1;
    var size = lengthBytesUTF8(text);
    if (size < capacity) stringToUTF8(text, buffer, capacity);
    return size;
  } catch (e) {
    return -1;
  }
});

EM_JS(void, sv_local_storage_remove, (const char* name), {
  try {
    localStorage.removeItem(UTF8ToString(name));
  } catch (e) {
  }
});

// clang-format on

namespace {

// An empty result means the item vanished between the calls.
std::string ItemText(int index, int which) {
  std::string text(64, '\0');
  int size = sv_local_storage_item(index, which, text.data(), static_cast<int>(text.size()));
  if (size < 0) return {};
  if (static_cast<std::size_t>(size) >= text.size()) {
    text.assign(static_cast<std::size_t>(size) + 1, '\0');
    size = sv_local_storage_item(index, which, text.data(), static_cast<int>(text.size()));
    if (size < 0 || static_cast<std::size_t>(size) >= text.size()) return {};
  }
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::string NamedItem(const std::string& name) {
  std::string text(256, '\0');
  int size = sv_local_storage_get(name.c_str(), text.data(), static_cast<int>(text.size()));
  if (size < 0) return {};
  if (static_cast<std::size_t>(size) >= text.size()) {
    text.assign(static_cast<std::size_t>(size) + 1, '\0');
    size = sv_local_storage_get(name.c_str(), text.data(), static_cast<int>(text.size()));
    if (size < 0 || static_cast<std::size_t>(size) >= text.size()) return {};
  }
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// The journal of a unit: "<size>:<item name><size>:<item value>" for each item, sizes in bytes.
std::string EncodeJournal(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string journal;
  for (const auto& [name, value] : items) {
    journal += std::to_string(name.size()) + ":" + name + std::to_string(value.size()) + ":" + value;
  }
  return journal;
}

bool ReadSized(const std::string& journal, std::size_t& at, std::string& out) {
  const std::size_t colon = journal.find(':', at);
  if (colon == std::string::npos || colon == at || colon - at > 9) return false;
  std::size_t size = 0;
  for (std::size_t i = at; i < colon; ++i) {
    if (journal[i] < '0' || journal[i] > '9') return false;
    size = size * 10 + static_cast<std::size_t>(journal[i] - '0');
  }
  if (journal.size() - (colon + 1) < size) return false;
  out = journal.substr(colon + 1, size);
  at = colon + 1 + size;
  return true;
}

bool DecodeJournal(const std::string& journal, std::vector<std::pair<std::string, std::string>>& items) {
  std::size_t at = 0;
  while (at < journal.size()) {
    std::string name, value;
    if (!ReadSized(journal, at, name) || !ReadSized(journal, at, value)) return false;
    items.emplace_back(std::move(name), std::move(value));
  }
  return !items.empty();
}

// Strict: an optional minus and digits, nothing else, within int32.
bool ParseInt(const std::string& digits, int32_t& value) {
  if (digits.empty() || digits.size() > 11) return false;
  std::size_t first = digits[0] == '-' ? 1 : 0;
  if (first == digits.size()) return false;
  for (std::size_t i = first; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
  }
  errno = 0;
  const long long parsed = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

bool unavailableReported = false;

}  // namespace

namespace sv {

LocalStoragePreferenceStore::LocalStoragePreferenceStore() : available_(sv_local_storage_available() == 1) {
  if (!available_) {
    if (!unavailableReported) {
      unavailableReported = true;
      DebugLog::Warn(
          "preferences: localStorage is not available here; progress is kept in "
          "memory for this run only");
    }
    return;
  }
  if (!newerFormatSaved()) finishInterruptedUnit();
  const std::string prefix = kPrefix;
  const int count = sv_local_storage_length();
  for (int index = 0; index < count; ++index) {
    const std::string name = ItemText(index, 0);
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string key = name.substr(prefix.size());
    const std::string value = ItemText(index, 1);
    int32_t number = 0;
    if (value.compare(0, 2, "s:") == 0) {
      cache_.writeString(key, std::string_view(value).substr(2));
    } else if (value.compare(0, 2, "i:") == 0 && ParseInt(value.substr(2), number)) {
      cache_.writeInt(key, number);
    } else {
      DebugLog::Warn("preferences: localStorage item \"" + name + "\" holds \"" + value.substr(0, 40) +
                     "\", which is neither \"i:<number>\" nor "
                     "\"s:<text>\": treated as absent");
    }
  }
  // Every write of this run stays in memory: the newer build's items are left as they are.
  if (newerFormat_ > 0) available_ = false;
}

bool LocalStoragePreferenceStore::newerFormatSaved() {
  const std::string format = NamedItem(kFormat);
  int32_t found = 0;
  if (format.empty()) {
    if (sv_local_storage_set(kFormat, std::to_string(kFormatVersion).c_str()) != 1)
      DebugLog::Warn(std::string("preferences: could not mark the saved items with their format (\"") + kFormat +
                     "\"); the next start tries again");
    return false;
  }
  if (!ParseInt(format, found) || found < 1) {
    DebugLog::Warn(std::string("preferences: localStorage item \"") + kFormat + "\" holds \"" + format.substr(0, 40) +
                   "\", which is no format: playing on the items as format " + std::to_string(kFormatVersion) +
                   " and leaving it as it is");
    return false;
  }
  if (found <= kFormatVersion) return false;
  newerFormat_ = found;
  DebugLog::Error("preferences: the saved items were saved by a newer Sumville, in format " + std::to_string(found) +
                  " (this build knows format " + std::to_string(kFormatVersion) +
                  "); playing on what can be read of them and leaving every item as it is; progress is kept in "
                  "memory for this run only (update the game to keep saving)");
  return true;
}

SavingTrouble LocalStoragePreferenceStore::trouble() const {
  if (newerFormat_ > 0) return SavingTrouble::NewerVersion;
  return healthy() ? SavingTrouble::None : SavingTrouble::CannotSave;
}

// A unit whose journal is still there was cut short (the tab closed or crashed mid-unit): its
// items are written again, all of them, before anything is read.
void LocalStoragePreferenceStore::finishInterruptedUnit() {
  const std::string journal = NamedItem(kJournal);
  if (journal.empty()) return;
  std::vector<std::pair<std::string, std::string>> items;
  const std::string prefix = kPrefix;
  bool ours = DecodeJournal(journal, items);
  for (const auto& item : items) ours = ours && item.first.compare(0, prefix.size(), prefix) == 0;
  if (!ours) {
    DebugLog::Warn(std::string("preferences: localStorage item \"") + kJournal +
                   "\" is not a unit this game wrote: removed it and kept the items as they are");
    sv_local_storage_remove(kJournal);
    return;
  }
  for (const auto& [name, value] : items) {
    if (sv_local_storage_set(name.c_str(), value.c_str()) != 1) {
      DebugLog::Error("preferences: could not finish saving a unit of " + std::to_string(items.size()) +
                      " values cut short last time (storage full or blocked); it stays for the next start");
      return;
    }
  }
  sv_local_storage_remove(kJournal);
  DebugLog::Log("preferences: finished saving a unit of " + std::to_string(items.size()) +
                " values that was cut short last time");
}

std::string LocalStoragePreferenceStore::description() const {
  if (newerFormat_ > 0) return "in memory for this run only (localStorage holds a newer version's progress)";
  if (!available_) return "in memory for this run only (no localStorage)";
  if (writeFailed_) return "localStorage, but a write failed: some values are kept in memory only";
  return "localStorage";
}

void LocalStoragePreferenceStore::save(std::string_view key, const std::string& encoded) {
  lastWriteKept_ = false;
  if (!available_) return;
  const std::string name = kPrefix + std::string(key);
  lastWriteKept_ = sv_local_storage_set(name.c_str(), encoded.c_str()) == 1;
  if (lastWriteKept_) return;
  writeFailed_ = true;
  DebugLog::Error("preferences: the browser refused to save \"" + std::string(key) +
                  "\" (storage full or blocked); the value is kept in memory for this run only");
}

void LocalStoragePreferenceStore::writeInt(std::string_view key, int32_t value) {
  cache_.writeInt(key, value);
  save(key, "i:" + std::to_string(value));
}

void LocalStoragePreferenceStore::writeString(std::string_view key, std::string_view value) {
  cache_.writeString(key, value);
  save(key, "s:" + std::string(value));
}

// localStorage has no transaction of its own: the unit is written first as one journal item
// (a single setItem, which lands whole or not at all), then item by item, and the journal goes
// last. A start that finds the journal writes its items again (finishInterruptedUnit).
void LocalStoragePreferenceStore::writeAll(const std::vector<PreferenceEntry>& unit) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const PreferenceEntry& entry : unit) {
    if (entry.kind == PreferenceKind::Int) {
      cache_.writeInt(entry.key, entry.intValue);
      items.emplace_back(kPrefix + entry.key, "i:" + std::to_string(entry.intValue));
    } else {
      cache_.writeString(entry.key, entry.stringValue);
      items.emplace_back(kPrefix + entry.key, "s:" + entry.stringValue);
    }
  }
  lastWriteKept_ = false;
  if (!available_ || items.empty()) {
    lastWriteKept_ = available_;
    return;
  }
  bool kept = sv_local_storage_set(kJournal, EncodeJournal(items).c_str()) == 1;
  const bool journaled = kept;
  for (const auto& [name, value] : items) {
    if (!kept) break;
    kept = sv_local_storage_set(name.c_str(), value.c_str()) == 1;
  }
  if (kept) {
    sv_local_storage_remove(kJournal);
    lastWriteKept_ = true;
    return;
  }
  writeFailed_ = true;
  std::string keys;
  for (const PreferenceEntry& entry : unit) keys += (keys.empty() ? "\"" : ", \"") + entry.key + "\"";
  DebugLog::Error("preferences: the browser refused to save " + keys + " together (storage full or blocked); " +
                  (journaled ? "the next start finishes the unit from its journal" : "none of them was saved") +
                  ", and the values are kept in memory for this run");
}

}  // namespace sv
