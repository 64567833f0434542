// A copy of the family's progress in one file: every child's own keys and the roster, the same
// text on the desktop and the web, so that a family can keep a copy or move to a new device.
//
//   sumville-family 1
//   i <key> <number>
//   s <key> <the text's bytes in hex>
//   ...
//   checksum <FNV-1a 64 of every byte before this line, in hex>
//
// Loading checks the whole file before it changes anything: the first line (another file, or a
// copy a newer build made), the checksum, and the bounds (at most 1 MiB, every key one of a
// child's or the roster, of its field's kind, no text beyond 64 KiB). A good copy replaces every
// child's progress as one unit (the device's settings stay); a damaged or foreign one, or one the
// store refuses, changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace sv {

inline constexpr std::string_view kFamilyCopyFileName = "sumville-family.txt";
inline constexpr size_t kLargestFamilyCopy = 1u << 20;

enum class CopyLoad { Loaded, NotACopy, Newer, Damaged, TooLarge, NotSaved };

// The family's progress as the file holds it.
std::string FamilyCopyText();
// Checks `text` and, when it is a good copy, makes it the family's progress; GameData then
// plays the copy's first child (or the one it says).
CopyLoad LoadFamilyCopy(std::string_view text);
// What the corner says after a load, in the chosen language.
std::string CopyLoadInWords(CopyLoad outcome);

}  // namespace sv
