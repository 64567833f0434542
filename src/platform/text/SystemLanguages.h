// The languages the device's user asked for, most wanted first, as the system gives them: POSIX
// locale names natively ("pl_PL.UTF-8"), BCP 47 tags on the web ("pt-BR"). PickLanguage
// (platform/text/Translations.h) matches them against the catalogues.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

std::vector<std::string> SystemLanguages();

// The POSIX rule over an environment (`variable` returns a variable's value, "" when unset):
// the first of LC_ALL, LC_MESSAGES and LANG that is set decides the locale; GNU's LANGUAGE, a
// list separated by ":", comes before it unless that locale is "C" or "POSIX" (which ask for no
// translation at all, so the list is empty).
std::vector<std::string> PosixLanguagePreferences(const std::function<std::string(std::string_view)>& variable);

}  // namespace sv
