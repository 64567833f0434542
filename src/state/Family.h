// Several children on one device, each with a town of their own. Every child plays in a slot,
// 0..5; a slot's keys are the saved fields' own names prefixed with "child2/" .. "child6/",
// except the first slot's, which keep their names exactly: a save from before brothers and
// sisters is the first child as it stands (nothing to migrate, on either store), and an older
// build still opens the first child's progress. The fields the table marks `shared` (the sound
// switches, videos, signs, the gate's lock) are the device's and have one key for everyone.
//
// Which children exist is read from the store itself: a slot holds a child when its plot is
// drawn (adding draws one, removing puts it back to 0, each as one unit), so a roster that is
// damaged or lost forgets names and pictures, never a child. The roster (`m_family_Children`)
// adds what parents chose for each: a picture (a character), a colour and a name. Who is
// playing (`m_family_Playing`) is one key, so switching child is one write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/PreferenceStore.h"

namespace sv {

struct SavedField;

namespace family {

inline constexpr int32_t kMostChildren = 6;
inline constexpr std::string_view kRosterKey = "m_family_Children";
inline constexpr std::string_view kPlayingKey = "m_family_Playing";
// A name is shown text only: short, printable, and never part of a key. Counted in letters, not
// bytes, so that "Małgorzata" has the room "Margaret" has.
inline constexpr size_t kLongestName = 16;
inline constexpr int32_t kPictures = 6;  // the characters
inline constexpr int32_t kColours = 6;

struct Child {
  int32_t slot = 0;
  int32_t picture = 0;
  int32_t colour = 0;
  bool asked = false;  // the first start's age question has been answered (or skipped)
  std::string name;

  bool operator==(const Child&) const = default;
};

// The key a field has in a slot.
std::string KeyFor(const SavedField& field, int32_t slot);
// The key a field has for the child playing now.
std::string KeyOf(const SavedField& field);
// The field a stored key holds for `slot` (its own keys and the shared ones), or null for a key
// of another slot or one the game does not keep.
const SavedField* FieldOfKey(std::string_view key, int32_t slot);

// The slot GameData reads and writes.
int32_t PlayingSlot();
// Reads who is playing from the store (GameData::Load does, before the fields).
void ReadPlayingSlot();
// The first slot again (tests: a fresh process).
void ForgetPlayingForTests();

// The roster's saved text and back; a line that cannot be read is left out with a log line.
std::string RosterText(const std::vector<Child>& children);
std::vector<Child> ParseRoster(std::string_view text);
// True for a name the roster keeps: 1..kLongestName characters of printable ASCII and the letters
// of every language the game speaks (and the apostrophe ’). Not only the language in use: a
// name written in Polish must survive the corner switching to German, and a family copy moving to
// a device set to Spanish.
bool NameAllowed(std::string_view name);

// The children of this device, by slot; never empty. A save from before is one child in slot 0.
std::vector<Child> Children();

// Each of these is one unit (or one write): a kill or a refusal keeps every child whole. False
// when nothing changed (refused, no such child, no room, a name or picture not allowed).
bool SwitchTo(int32_t slot);
// The new child's slot; its progress starts fresh with a plot of its own. Nothing when six
// children exist or the store refused.
std::optional<int32_t> AddChild(int32_t picture, int32_t colour, std::string name);
bool RenameChild(int32_t slot, std::string name);
bool RepictureChild(int32_t slot, int32_t picture, int32_t colour);
// Erases the child's progress and takes them off the row; the last child cannot be removed.
// Removing the child who is playing switches to the first other one in the same unit.
bool RemoveChild(int32_t slot);

// A slot's own entries among the stored ones (the first slot's with the device's, as a save
// from before holds them).
std::vector<PreferenceEntry> EntriesOfSlot(const std::vector<PreferenceEntry>& stored, int32_t slot);
// Whether the roster marks the child playing now as asked the first start's age question;
// nothing for a child it does not list (a save from before: its entries decide, as they did).
std::optional<bool> AgeAnswered();
bool MarkAgeAsked();

}  // namespace family
}  // namespace sv
