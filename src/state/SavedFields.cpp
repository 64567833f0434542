#include "state/SavedFields.h"

#include <cstdlib>

#include "platform/services/DebugLog.h"

namespace sv {

PreferenceEntry SavedField::current() const {
  PreferenceEntry entry{std::string(name), kind, numberDefault, std::string(textDefault)};
  if (number) entry.intValue = *number;
  if (text) entry.stringValue = *text;
  return entry;
}

PreferenceEntry SavedField::fallback() const {
  return PreferenceEntry{std::string(name), kind, numberDefault, std::string(textDefault)};
}

const SavedField* FindSavedField(std::string_view name) {
  for (const SavedField& field : SavedFields())
    if (field.name == name) return &field;
  return nullptr;
}

namespace {

// A GameData field with no row is a slip in SavedFields.h that the tests catch at once; in a
// build that gets through regardless, stopping beats saving under a made-up key.
[[noreturn]] void NoRowFor(const void* copy) {
  DebugLog::Error("a GameData field at " + std::to_string(reinterpret_cast<uintptr_t>(copy)) +
                  " has no row in the saved fields");
  std::abort();
}

}  // namespace

const SavedField& SavedFieldOf(const int32_t& copy) {
  for (const SavedField& field : SavedFields())
    if (field.number == &copy) return field;
  NoRowFor(&copy);
}

const SavedField& SavedFieldOf(const std::string& copy) {
  for (const SavedField& field : SavedFields())
    if (field.text == &copy) return field;
  NoRowFor(&copy);
}

}  // namespace sv
