// The languages the game ships, each with what comes with it: its own name (the corner's
// picker shows it as a picture) and the signs its primary schools write (the Signs setting a
// language brings). The voice that reads it follows the tag itself (the audio layer finds eSpeak
// NG's voice for it natively and asks the browser for it on the web). The saved language is one
// of these tags; a load of any other reads as none.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The values of m_setting_Signs: how division and multiplication are written. Old saves hold 0
// or 1 and keep their meaning.
inline constexpr int32_t kSignsDivideTimes = 0;  // "÷" and "×"
inline constexpr int32_t kSignsColonTimes = 1;   // ":" and "×"
inline constexpr int32_t kSignsColonDot = 2;     // ":" and "·"
inline constexpr int32_t kSignsChoices = 3;

struct Language {
  std::string_view tag;        // BCP 47, as saved and as the catalogues are named
  std::string_view ownName;    // as its speakers write it
  int32_t signs;               // the Signs setting it brings
};

inline constexpr Language kLanguages[] = {
    {"en", "English", kSignsDivideTimes},
    {"es", "Espa\xC3\xB1ol", kSignsColonTimes},
    {"fr", "Fran\xC3\xA7" "ais", kSignsColonTimes},
    {"de", "Deutsch", kSignsColonDot},
    {"pt-BR", "Portugu\xC3\xAAs (Brasil)", kSignsDivideTimes},
    {"pl", "Polski", kSignsColonDot},
};
inline constexpr std::string_view kFirstLanguage = "en";

inline std::span<const Language> Languages() { return kLanguages; }
// The row of a shipped tag, or null.
const Language* FindLanguage(std::string_view tag);
std::vector<std::string> LanguageTags();

}  // namespace sv
