#include "platform/text/SystemLanguages.h"

#include <algorithm>

namespace sv {

std::vector<std::string> PosixLanguagePreferences(const std::function<std::string(std::string_view)>& variable) {
  std::string locale;
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = variable(name);
    if (!locale.empty()) break;
  }
  std::vector<std::string> preferences;
  // gettext's own reading: "C" turns translation off whatever LANGUAGE says.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return preferences;
  const std::string list = variable("LANGUAGE");
  for (size_t from = 0; from <= list.size();) {
    const size_t colon = std::min(list.find(':', from), list.size());
    if (colon > from) preferences.push_back(list.substr(from, colon - from));
    from = colon + 1;
  }
  preferences.push_back(locale);
  return preferences;
}

}  // namespace sv
