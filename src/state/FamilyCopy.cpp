#include "state/FamilyCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/text/Translations.h"
#include "state/Family.h"
#include "state/GameData.h"
#include "state/SavedFields.h"

namespace sv {
namespace {

constexpr std::string_view kHeader = "sumville-family ";
constexpr int kVersion = 1;
constexpr size_t kLongestText = 64u * 1024u;

uint64_t Checksum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

std::optional<int32_t> Number(std::string_view text) {
  if (text.empty() || text.size() > 11) return std::nullopt;
  const bool negative = text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// A stored key the copy carries: one of a child's own, or the roster. Null for anything else.
const SavedField* ChildField(std::string_view key) {
  for (int32_t slot = 0; slot < family::kMostChildren; ++slot)
    if (const SavedField* field = family::FieldOfKey(key, slot); field && !field->shared && field->saved())
      return field;
  return nullptr;
}

bool Carried(const PreferenceEntry& entry) {
  if (entry.key == family::kRosterKey) return entry.kind == PreferenceKind::String;
  const SavedField* field = ChildField(entry.key);
  return field && field->kind == entry.kind;
}

// Splits off the next line; false at the end.
bool NextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return true;
}

}  // namespace

std::string FamilyCopyText() {
  std::string text = std::string(kHeader) + std::to_string(kVersion) + "\n";
  for (const PreferenceEntry& entry : Preferences::Store().entries()) {
    if (!Carried(entry)) continue;
    text += entry.kind == PreferenceKind::Int ? "i " + entry.key + " " + std::to_string(entry.intValue)
                                              : "s " + entry.key + " " + Hex(entry.stringValue);
    text += "\n";
  }
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Checksum(text)));
  return text + "checksum " + sum + "\n";
}

CopyLoad LoadFamilyCopy(std::string_view text) {
  if (text.size() > kLargestFamilyCopy) return CopyLoad::TooLarge;
  std::string_view rest = text, line;
  if (!NextLine(rest, line) || !line.starts_with(kHeader)) return CopyLoad::NotACopy;
  const std::optional<int32_t> version = Number(line.substr(kHeader.size()));
  if (!version || *version < 1) return CopyLoad::Damaged;
  if (*version > kVersion) return CopyLoad::Newer;
  const size_t sumAt = text.rfind("checksum ");
  if (sumAt == std::string_view::npos) return CopyLoad::Damaged;
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Checksum(text.substr(0, sumAt))));
  if (text.substr(sumAt) != "checksum " + std::string(sum) + "\n") return CopyLoad::Damaged;

  std::vector<PreferenceEntry> copied;
  rest = text.substr(0, sumAt);
  NextLine(rest, line);
  while (NextLine(rest, line)) {
    const size_t first = line.find(' '), second = line.find(' ', first + 1);
    if (first != 1 || second == std::string_view::npos) return CopyLoad::Damaged;
    PreferenceEntry entry{std::string(line.substr(2, second - 2))};
    const std::string_view value = line.substr(second + 1);
    if (line[0] == 'i') {
      const std::optional<int32_t> number = Number(value);
      if (!number) return CopyLoad::Damaged;
      entry.intValue = *number;
    } else if (line[0] == 's') {
      entry.kind = PreferenceKind::String;
      std::optional<std::string> bytes = FromHex(value);
      if (!bytes || bytes->size() > kLongestText) return CopyLoad::Damaged;
      entry.stringValue = std::move(*bytes);
    } else {
      return CopyLoad::Damaged;
    }
    if (!Carried(entry)) return CopyLoad::Damaged;
    for (const PreferenceEntry& earlier : copied)
      if (earlier.key == entry.key) return CopyLoad::Damaged;
    copied.push_back(std::move(entry));
  }

  // A copy the game made always holds a child (a drawn plot): one without any would erase the
  // family for nothing.
  std::optional<int32_t> first;
  for (int32_t slot = family::kMostChildren - 1; slot >= 0; --slot) {
    const std::string plot = family::KeyFor(SavedFieldOf(GameData::m_plot), slot);
    for (const PreferenceEntry& entry : copied)
      if (entry.key == plot && entry.intValue != 0) first = slot;
  }
  if (!first) return CopyLoad::Damaged;

  // Every child's keys back to their defaults (a slot the copy does not hold is no child), then
  // the copy's values, and play starting from the copy's first child: one unit.
  std::vector<PreferenceEntry> unit;
  for (int32_t slot = 0; slot < family::kMostChildren; ++slot)
    for (const SavedField& field : SavedFields()) {
      if (!field.saved() || field.shared) continue;
      PreferenceEntry fresh = field.fallback();
      fresh.key = family::KeyFor(field, slot);
      unit.push_back(std::move(fresh));
    }
  unit.push_back(PreferenceEntry{std::string(family::kRosterKey), PreferenceKind::String, 0, {}});
  for (PreferenceEntry& entry : copied) {
    auto same = std::find_if(unit.begin(), unit.end(), [&](const PreferenceEntry& e) { return e.key == entry.key; });
    *same = std::move(entry);
  }
  unit.push_back(PreferenceEntry{std::string(family::kPlayingKey), PreferenceKind::Int, *first, {}});
  if (Preferences::SetAll(unit) == WriteOutcome::Refused) return CopyLoad::NotSaved;
  GameData::Load();
  return CopyLoad::Loaded;
}

std::string CopyLoadInWords(CopyLoad outcome) {
  switch (outcome) {
    case CopyLoad::Loaded:
      // TRANSLATORS: in the parents' corner, after a parent loaded a copy of the family's progress
      // from a file; about 50 letters of room.
      return Tr("The copy is loaded.");
    case CopyLoad::NotACopy:
      // TRANSLATORS: in the parents' corner: the file a parent chose is not a copy of the game's
      // progress, and nothing was changed; about 70 letters of room.
      return Tr("That file is not a copy of Sumville's progress: nothing changed.");
    case CopyLoad::Newer:
      // TRANSLATORS: in the parents' corner: the chosen copy was made by a newer version of the game;
      // about 70 letters of room.
      return Tr("That copy is from a newer Sumville: update the game. Nothing changed.");
    case CopyLoad::Damaged:
      // TRANSLATORS: in the parents' corner: the chosen copy cannot be read; about 70 letters.
      return Tr("That copy is damaged: nothing changed.");
    case CopyLoad::TooLarge:
      // TRANSLATORS: in the parents' corner: the chosen file is far too big to be a copy of the
      // game's progress; about 70 letters of room.
      return Tr("That file is too large to be a copy: nothing changed.");
    case CopyLoad::NotSaved:
      break;
  }
  // TRANSLATORS: in the parents' corner: the device refused to store the loaded copy, so the
  // progress stays as it was; about 70 letters of room.
  return Tr("Progress can't be saved right now: nothing changed.");
}

}  // namespace sv
