#include "state/Family.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/gfx/InterfaceCharacters.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Preferences.h"
#include "platform/services/SharedRandom.h"
#include "platform/text/Utf8.h"
#include "state/GameData.h"
#include "state/SavedFields.h"

namespace sv::family {
namespace {

int32_t g_playing = 0;

std::string PrefixOf(int32_t slot) { return slot == 0 ? std::string() : "child" + std::to_string(slot + 1) + "/"; }

bool SlotInRange(int32_t slot) { return slot >= 0 && slot < kMostChildren; }

// A letter of one of the languages beyond ASCII (the interface font draws them all natively; on
// the web those of a language not fetched yet draw as '?' until it is), or the typographic
// apostrophe. The languages' quotation marks, dashes and ellipsis are punctuation, not names.
bool NameLetter(char32_t c) {
  if (c == U'\u2019') return true;
  if (c < 0xc0 || c > 0x17f) return false;
  for (const gfx::LanguageCharacters& language : gfx::kLanguageCharacters)
    for (size_t at = 0; at < language.extra.size();) {
      const std::optional<char32_t> letter = NextCodePoint(language.extra, at);
      if (!letter) break;
      if (*letter == c) return true;
    }
  return false;
}

const SavedField& PlotField() { return SavedFieldOf(GameData::m_plot); }

// A slot holds a child once its plot is drawn; the first slot also when nothing says otherwise.
bool SlotHoldsChild(int32_t slot) { return Preferences::GetInt(KeyFor(PlotField(), slot), 0) != 0; }

std::vector<Child> StoredRoster() {
  if (!Preferences::HasKey(kRosterKey)) return {};
  return ParseRoster(Preferences::GetString(kRosterKey));
}

// Reads a whole number of at most two digits; false for anything else.
bool SmallNumber(std::string_view text, int32_t& value) {
  if (text.empty() || text.size() > 2) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The fresh progress of a slot: every one of its own keys at its default, the plot drawn (or 0,
// which frees the slot).
void AppendFreshSlot(std::vector<PreferenceEntry>& unit, int32_t slot, int32_t plot) {
  for (const SavedField& field : SavedFields()) {
    if (!field.saved() || field.shared) continue;
    PreferenceEntry fresh = field.fallback();
    fresh.key = KeyFor(field, slot);
    if (field.number == &GameData::m_plot) fresh.intValue = plot;
    unit.push_back(std::move(fresh));
  }
}

PreferenceEntry RosterEntry(const std::vector<Child>& children) {
  return PreferenceEntry{std::string(kRosterKey), PreferenceKind::String, 0, RosterText(children)};
}

PreferenceEntry PlayingEntry(int32_t slot) {
  return PreferenceEntry{std::string(kPlayingKey), PreferenceKind::Int, slot, {}};
}

// The roster with `change` made to one child, saved as one write.
template <typename Change>
bool ChangeChild(int32_t slot, Change change) {
  std::vector<Child> children = Children();
  auto child = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.slot == slot; });
  if (child == children.end()) return false;
  change(*child);
  return Preferences::SetString(kRosterKey, RosterText(children)) != WriteOutcome::Refused;
}

bool PictureAllowed(int32_t picture, int32_t colour) {
  return picture >= 0 && picture < kPictures && colour >= 0 && colour < kColours;
}

}  // namespace

std::vector<PreferenceEntry> EntriesOfSlot(const std::vector<PreferenceEntry>& stored, int32_t slot) {
  std::vector<PreferenceEntry> own;
  for (const PreferenceEntry& entry : stored) {
    if (slot != 0) {
      const SavedField* field = FieldOfKey(entry.key, slot);
      if (field && !field->shared) own.push_back(entry);
      continue;
    }
    // The first child's entries are the save as it always was, with whatever else it holds.
    bool others = entry.key.starts_with("m_family_");
    for (int32_t other = 1; other < kMostChildren; ++other) others = others || entry.key.starts_with(PrefixOf(other));
    if (!others) own.push_back(entry);
  }
  return own;
}

std::string KeyFor(const SavedField& field, int32_t slot) {
  if (field.shared) return std::string(field.name);
  return PrefixOf(slot) + std::string(field.name);
}

std::string KeyOf(const SavedField& field) { return KeyFor(field, g_playing); }

const SavedField* FieldOfKey(std::string_view key, int32_t slot) {
  const std::string prefix = PrefixOf(slot);
  if (!prefix.empty() && key.starts_with(prefix)) {
    const SavedField* field = FindSavedField(key.substr(prefix.size()));
    return field && !field->shared ? field : nullptr;
  }
  const SavedField* field = FindSavedField(key);
  if (!field) return nullptr;
  return field->shared || slot == 0 ? field : nullptr;
}

int32_t PlayingSlot() { return g_playing; }

void ForgetPlayingForTests() { g_playing = 0; }

void ReadPlayingSlot() {
  const std::vector<Child> children = Children();
  const int32_t wanted = Preferences::GetInt(kPlayingKey, 0);
  for (const Child& child : children)
    if (child.slot == wanted) {
      g_playing = wanted;
      return;
    }
  if (Preferences::HasKey(kPlayingKey))
    DebugLog::Warn("saved \"" + std::string(kPlayingKey) + "\" is " + std::to_string(wanted) +
                   ", not a child of this device; the first child plays");
  g_playing = children.front().slot;
}

std::string RosterText(const std::vector<Child>& children) {
  std::string text;
  for (const Child& child : children)
    text += std::to_string(child.slot) + " " + std::to_string(child.picture) + " " + std::to_string(child.colour) +
            " " + (child.asked ? "1" : "0") + " " + child.name + "\n";
  return text;
}

bool NameAllowed(std::string_view name) {
  size_t letters = 0;
  for (size_t at = 0; at < name.size(); ++letters) {
    const std::optional<char32_t> c = NextCodePoint(name, at);
    if (!c || !((*c >= 0x20 && *c < 0x7f) || NameLetter(*c))) return false;
  }
  return letters > 0 && letters <= kLongestName;
}

std::vector<Child> ParseRoster(std::string_view text) {
  std::vector<Child> children;
  int line = 0;
  while (!text.empty() && line < kMostChildren * 4) {
    ++line;
    const size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    Child child;
    int32_t numbers[4] = {};
    bool good = true;
    for (int32_t& number : numbers) {
      const size_t space = row.find(' ');
      good = good && space != std::string_view::npos && SmallNumber(row.substr(0, space), number);
      row = space == std::string_view::npos ? std::string_view() : row.substr(space + 1);
    }
    child.slot = numbers[0];
    child.picture = numbers[1];
    child.colour = numbers[2];
    child.asked = numbers[3] == 1;
    child.name = std::string(row);
    good = good && SlotInRange(child.slot) && PictureAllowed(child.picture, child.colour) && numbers[3] <= 1 &&
           (child.name.empty() || NameAllowed(child.name));
    const bool twice =
        std::any_of(children.begin(), children.end(), [&](const Child& c) { return c.slot == child.slot; });
    if (!good || twice) {
      DebugLog::Warn("saved \"" + std::string(kRosterKey) + "\": line " + std::to_string(line) +
                     " is not a child of this device; left out");
      continue;
    }
    children.push_back(std::move(child));
  }
  return children;
}

std::vector<Child> Children() {
  const bool listed = Preferences::HasKey(kRosterKey);
  std::vector<Child> children;
  // A listed child whose plot is back at 0 was removed; one never listed plays as before.
  for (const Child& child : StoredRoster())
    if (SlotHoldsChild(child.slot)) children.push_back(child);
  for (int32_t slot = 0; slot < kMostChildren; ++slot) {
    const bool known = std::any_of(children.begin(), children.end(), [&](const Child& c) { return c.slot == slot; });
    if (!known && SlotHoldsChild(slot)) children.push_back(Child{slot, 0, slot, true, {}});
  }
  if (children.empty()) children.push_back(Child{0, 0, 0, listed, {}});
  std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.slot < b.slot; });
  return children;
}

bool SwitchTo(int32_t slot) {
  const std::vector<Child> children = Children();
  if (std::none_of(children.begin(), children.end(), [&](const Child& c) { return c.slot == slot; })) return false;
  if (Preferences::SetInt(kPlayingKey, slot) == WriteOutcome::Refused) return false;
  GameData::Load();
  return true;
}

std::optional<int32_t> AddChild(int32_t picture, int32_t colour, std::string name) {
  if (!PictureAllowed(picture, colour) || (!name.empty() && !NameAllowed(name))) return std::nullopt;
  std::vector<Child> children = Children();
  // The first child becomes listed as one whose age was asked: the corner is reached past the
  // question, and a child who already plays is never asked again.
  if (!Preferences::HasKey(kRosterKey)) children.front().asked = true;
  int32_t slot = 0;
  while (slot < kMostChildren &&
         std::any_of(children.begin(), children.end(), [&](const Child& c) { return c.slot == slot; }))
    ++slot;
  if (slot == kMostChildren) return std::nullopt;
  children.push_back(Child{slot, picture, colour, false, std::move(name)});
  std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.slot < b.slot; });
  std::vector<PreferenceEntry> unit{RosterEntry(children)};
  AppendFreshSlot(unit, slot, SharedRandom::Range(1, 6));
  if (Preferences::SetAll(unit) == WriteOutcome::Refused) return std::nullopt;
  return slot;
}

bool RenameChild(int32_t slot, std::string name) {
  if (!NameAllowed(name)) return false;
  return ChangeChild(slot, [&](Child& child) { child.name = std::move(name); });
}

bool RepictureChild(int32_t slot, int32_t picture, int32_t colour) {
  if (!PictureAllowed(picture, colour)) return false;
  return ChangeChild(slot, [&](Child& child) {
    child.picture = picture;
    child.colour = colour;
  });
}

bool RemoveChild(int32_t slot) {
  std::vector<Child> children = Children();
  auto gone = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.slot == slot; });
  if (gone == children.end() || children.size() < 2) return false;
  children.erase(gone);
  std::vector<PreferenceEntry> unit{RosterEntry(children)};
  AppendFreshSlot(unit, slot, 0);
  const bool playing = slot == g_playing;
  if (playing) unit.push_back(PlayingEntry(children.front().slot));
  if (Preferences::SetAll(unit) == WriteOutcome::Refused) return false;
  if (playing) GameData::Load();
  return true;
}

std::optional<bool> AgeAnswered() {
  for (const Child& child : StoredRoster())
    if (child.slot == g_playing) return child.asked;
  return std::nullopt;
}

bool MarkAgeAsked() {
  if (!Preferences::HasKey(kRosterKey)) return true;  // one child: its answer marks it, as before
  return ChangeChild(g_playing, [](Child& child) { child.asked = true; });
}

}  // namespace sv::family
