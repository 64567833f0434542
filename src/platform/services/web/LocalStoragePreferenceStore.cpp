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

// Copies a text out through `copy(buffer, capacity)`, which returns its UTF-8 size (-1 when
// absent) and fills the buffer only when it fits: one guess, then the exact size.
template <class Copy>
std::optional<std::string> CopiedText(Copy copy, std::size_t guess) {
  std::string text(guess, '\0');
  int size = copy(text.data(), static_cast<int>(text.size()));
  if (size < 0) return std::nullopt;
  if (static_cast<std::size_t>(size) >= text.size()) {
    text.assign(static_cast<std::size_t>(size) + 1, '\0');
    size = copy(text.data(), static_cast<int>(text.size()));
    if (size < 0 || static_cast<std::size_t>(size) >= text.size()) return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// An empty result means the item vanished between the calls.
std::string ItemText(int index, int which) {
  return CopiedText([&](char* buffer, int capacity) { return sv_local_storage_item(index, which, buffer, capacity); },
                    64)
      .value_or("");
}

// The item's value, or nothing when it is absent.
std::optional<std::string> StoredItem(const std::string& name) {
  return CopiedText([&](char* buffer, int capacity) { return sv_local_storage_get(name.c_str(), buffer, capacity); },
                    256);
}

// Sets the item, or removes it for nothing; false when the browser refused.
bool PutItem(const std::string& name, const std::optional<std::string>& value) {
  if (value) return sv_local_storage_set(name.c_str(), value->c_str()) == 1;
  sv_local_storage_remove(name.c_str());
  return true;
}

std::string Sized(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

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

// An item of a unit: its name, what it held before the unit ("+<value>", or "-" for absent)
// and what the unit writes.
struct UnitItem {
  std::string name;
  std::optional<std::string> old;
  std::string value;
};

// The journal: "<size>:<name><size>:<old><size>:<value>" for each item, sizes in bytes.
std::string EncodeJournal(const std::vector<UnitItem>& items) {
  std::string journal;
  for (const UnitItem& item : items)
    journal += Sized(item.name) + Sized(item.old ? "+" + *item.old : "-") + Sized(item.value);
  return journal;
}

// `withOld` false reads the journal of older builds: "<size>:<name><size>:<value>" per item.
bool DecodeJournal(const std::string& journal, bool withOld, std::vector<UnitItem>& items) {
  std::size_t at = 0;
  while (at < journal.size()) {
    UnitItem item;
    std::string old;
    if (!ReadSized(journal, at, item.name) || (withOld && !ReadSized(journal, at, old)) ||
        !ReadSized(journal, at, item.value)) {
      return false;
    }
    if (withOld) {
      if (old.empty() || (old[0] != '+' && old != "-")) return false;
      if (old[0] == '+') item.old = old.substr(1);
    }
    items.push_back(std::move(item));
  }
  return !items.empty();
}

using Targets = std::vector<std::pair<std::string, std::optional<std::string>>>;

Targets NewValues(const std::vector<UnitItem>& items) {
  Targets targets;
  for (const UnitItem& item : items) targets.emplace_back(item.name, item.value);
  return targets;
}

Targets OldValues(const std::vector<UnitItem>& items) {
  Targets targets;
  for (const UnitItem& item : items) targets.emplace_back(item.name, item.old);
  return targets;
}

// Gives each item its target, in order. When the browser refuses one, the items already
// written get back what they held, last first; `undone` says whether that worked. Under a
// quota it does: each step back is a state the writes went through.
bool WriteItems(const Targets& targets, bool& undone) {
  Targets replaced;
  undone = true;
  for (const auto& [name, value] : targets) {
    std::optional<std::string> before = StoredItem(name);
    if (!PutItem(name, value)) {
      for (auto step = replaced.rbegin(); step != replaced.rend(); ++step)
        undone = undone && PutItem(step->first, step->second);
      return false;
    }
    replaced.emplace_back(name, std::move(before));
  }
  return true;
}

std::string KeysOf(const std::vector<sv::PreferenceEntry>& unit) {
  std::string keys;
  for (const sv::PreferenceEntry& entry : unit) keys += (keys.empty() ? "\"" : ", \"") + entry.key + "\"";
  return keys;
}

// False (and the journal removed, with a warning) for a journal that names items not ours.
bool JournalIsOurs(const std::vector<UnitItem>& items, bool decoded, const char* journal) {
  const std::string prefix = sv::LocalStoragePreferenceStore::kPrefix;
  bool ours = decoded;
  for (const UnitItem& item : items) ours = ours && item.name.compare(0, prefix.size(), prefix) == 0;
  if (ours) return true;
  sv::DebugLog::Warn(std::string("preferences: localStorage item \"") + journal +
                     "\" is not a unit this game wrote: removed it and kept the items as they are");
  sv_local_storage_remove(journal);
  return false;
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
  if (!newerFormatSaved()) {
    finishLegacyUnit();
    finishInterruptedUnit();
  }
  const std::string prefix = kPrefix;
  const int count = sv_local_storage_length();
  for (int index = 0; index < count; ++index) {
    const std::string name = ItemText(index, 0);
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    cacheItem(name, ItemText(index, 1), /*warn=*/true);
  }
  // A unit that could be neither finished nor undone reads as it was before it.
  for (const auto& [name, value] : pending_) cacheItem(name, value, /*warn=*/false);
  // Every write of this run stays in memory: the newer build's items are left as they are.
  if (newerFormat_ > 0) available_ = false;
}

void LocalStoragePreferenceStore::cacheItem(const std::string& name, const std::optional<std::string>& value,
                                            bool warn) {
  const std::string key = name.substr(std::string(kPrefix).size());
  int32_t number = 0;
  if (value && value->compare(0, 2, "s:") == 0) {
    cache_.writeString(key, std::string_view(*value).substr(2));
  } else if (value && value->compare(0, 2, "i:") == 0 && ParseInt(value->substr(2), number)) {
    cache_.writeInt(key, number);
  } else {
    cache_.erase(key);
    if (warn && value) {
      DebugLog::Warn("preferences: localStorage item \"" + name + "\" holds \"" + value->substr(0, 40) +
                     "\", which is neither \"i:<number>\" nor "
                     "\"s:<text>\": treated as absent");
    }
  }
}

bool LocalStoragePreferenceStore::newerFormatSaved() {
  const std::string format = StoredItem(kFormat).value_or("");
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

// Older builds journaled only the new values. Such a journal is finished when every item can
// be written; otherwise the items get back what they held and the journal goes, so that it is
// never written again over values saved after it.
void LocalStoragePreferenceStore::finishLegacyUnit() {
  const std::optional<std::string> journal = StoredItem(kLegacyJournal);
  if (!journal) return;
  std::vector<UnitItem> items;
  if (!JournalIsOurs(items, DecodeJournal(*journal, false, items), kLegacyJournal)) return;
  bool undone = true;
  const bool finished = WriteItems(NewValues(items), undone);
  sv_local_storage_remove(kLegacyJournal);
  const std::string unit = "a unit of " + std::to_string(items.size()) + " values cut short last time";
  if (finished) {
    DebugLog::Log("preferences: finished saving " + unit);
  } else {
    DebugLog::Error("preferences: could not finish saving " + unit + " (storage full or blocked); dropped it" +
                    (undone ? ", keeping the values as they were" : ", and some of its values could not be put back"));
  }
}

// A unit whose journal is still there was cut short (the tab closed or crashed mid-unit). When
// every item holds what the unit found or what it writes, the unit is finished, or, when the
// browser refuses that, undone. An item holding anything else was saved after the unit (by a
// build that did not know this journal): then the journal is dropped and nothing is written
// over that value.
void LocalStoragePreferenceStore::finishInterruptedUnit() {
  const std::optional<std::string> journal = StoredItem(kJournal);
  if (!journal) return;
  std::vector<UnitItem> items;
  if (!JournalIsOurs(items, DecodeJournal(*journal, true, items), kJournal)) return;
  const std::string unit = "a unit of " + std::to_string(items.size()) + " values cut short last time";
  for (const UnitItem& item : items) {
    const std::optional<std::string> now = StoredItem(item.name);
    if (now == item.value || now == item.old) continue;
    sv_local_storage_remove(kJournal);
    DebugLog::Warn("preferences: dropped " + unit + ": \"" + item.name +
                   "\" was saved again since, so the items are kept as they are");
    return;
  }
  bool undone = true;
  if (WriteItems(NewValues(items), undone)) {
    sv_local_storage_remove(kJournal);
    DebugLog::Log("preferences: finished saving " + unit);
    return;
  }
  if (undone && WriteItems(OldValues(items), undone)) {
    sv_local_storage_remove(kJournal);
    DebugLog::Error("preferences: could not finish saving " + unit +
                    " (storage full or blocked); undid it, keeping the values as they were before it");
    return;
  }
  pending_ = OldValues(items);
  DebugLog::Error("preferences: could not finish nor undo " + unit +
                  " (storage full or blocked); playing on the values from before it, and saving again once it "
                  "can be undone");
}

bool LocalStoragePreferenceStore::settlePending() {
  if (pending_.empty()) return true;
  bool undone = true;
  if (!WriteItems(pending_, undone)) return false;
  sv_local_storage_remove(kJournal);
  pending_.clear();
  DebugLog::Log("preferences: undid the unit the browser had refused halfway");
  return true;
}

std::string LocalStoragePreferenceStore::description() const {
  if (newerFormat_ > 0) return "in memory for this run only (localStorage holds a newer version's progress)";
  if (!available_) return "in memory for this run only (no localStorage)";
  if (!pending_.empty())
    return "localStorage, but a unit the browser refused halfway is not undone yet: nothing is saved";
  if (refused_) return "localStorage, but the browser refused the last write: it was not saved";
  return "localStorage";
}

SavingTrouble LocalStoragePreferenceStore::trouble() const {
  if (newerFormat_ > 0) return SavingTrouble::NewerVersion;
  if (!available_) return SavingTrouble::CannotSave;
  return healthy() ? SavingTrouble::None : SavingTrouble::Refused;
}

WriteOutcome LocalStoragePreferenceStore::writeInt(std::string_view key, int32_t value) {
  return writeAll({PreferenceEntry{std::string(key), PreferenceKind::Int, value, {}}});
}

WriteOutcome LocalStoragePreferenceStore::writeString(std::string_view key, std::string_view value) {
  return writeAll({PreferenceEntry{std::string(key), PreferenceKind::String, 0, std::string(value)}});
}

// localStorage has no transaction of its own. One item is one setItem, which lands whole or
// not at all. A unit is written first as one journal item that records what each item held
// before, then item by item, and the journal goes last; when the browser refuses an item, the
// ones before it get back what they held and the journal goes too. What reads back changes
// only once the unit landed.
WriteOutcome LocalStoragePreferenceStore::writeAll(const std::vector<PreferenceEntry>& unit) {
  if (!available_) {
    cache_.writeAll(unit);
    return WriteOutcome::MemoryOnly;
  }
  if (unit.empty()) return WriteOutcome::Kept;
  refused_ = true;
  if (!settlePending()) {
    DebugLog::Error("preferences: did not save " + KeysOf(unit) +
                    ": a unit the browser refused halfway could not be undone yet (storage full or blocked)");
    return WriteOutcome::Refused;
  }
  std::vector<UnitItem> items;
  for (const PreferenceEntry& entry : unit) {
    const std::string name = kPrefix + entry.key;
    std::string value =
        entry.kind == PreferenceKind::Int ? "i:" + std::to_string(entry.intValue) : "s:" + entry.stringValue;
    items.push_back({name, StoredItem(name), std::move(value)});
  }
  bool landed = false;
  bool undone = true;
  if (items.size() == 1) {
    landed = PutItem(items[0].name, items[0].value);
  } else if (PutItem(kJournal, EncodeJournal(items))) {
    landed = WriteItems(NewValues(items), undone);
    if (landed || undone) sv_local_storage_remove(kJournal);
    if (!undone) pending_ = OldValues(items);
  }
  if (landed) {
    refused_ = false;
    cache_.writeAll(unit);
    return WriteOutcome::Kept;
  }
  DebugLog::Error("preferences: the browser refused to save " + KeysOf(unit) + (unit.size() > 1 ? " together" : "") +
                  " (storage full or blocked); " +
                  (undone ? "nothing of it was saved, and the game keeps the values it had"
                          : "what it had written could not be undone yet: saving waits until it can"));
  return WriteOutcome::Refused;
}

}  // namespace sv
