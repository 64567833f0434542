// Which language the game speaks and writes. The device has one for the whole family (saved in
// m_setting_Language): the first start takes the system's (falling back to English) and saves
// it; a parent changes it in the corner. Taking a language also brings its school signs
// (state/Languages.h) into the Signs setting, which the parent may change afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sv {

// At the start, before the first screen's texts are built, and before the progress loads: the
// saved language; when none is saved, or one the game does not ship (logged), the first of
// `system` that the game ships, else English, saved with its signs (a Signs setting already
// saved stays: a save from before languages keeps the parent's choice). `forced` (the
// --language option) plays this session in that language without saving it; a tag the game
// does not ship is logged and ignored. Returns the language used.
std::string StartLanguage(const std::vector<std::string>& system, std::string_view forced = {});

// A parent's choice: the language and its signs saved as one unit, then its texts taken. False
// (nothing changes) for a tag the game does not ship, or when the store refused the unit.
bool ChangeLanguage(std::string_view tag);

// The language the game last asked the texts for (the state dump's "language"); "en" before.
std::string LanguageInUse();
// What the system said at the start, as StartLanguage was given it (the dump's "system_languages").
const std::vector<std::string>& SystemLanguagesAtStart();

}  // namespace sv
