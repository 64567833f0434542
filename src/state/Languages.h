// The languages the game ships, each with what comes with it: its own name (the corner's
// picker shows it as a picture), the signs its primary schools write (the Signs setting a
// language brings), and the voice that reads it (eSpeak NG's natively, the browser's tag on the
// web). The saved language is one of these tags; a load of any other reads as none.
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
  std::string_view espeakVoice;  // eSpeak NG's voice file (espeak-ng-data/lang/)
  std::string_view webVoice;     // the tag the browser's speech is asked for
};

inline constexpr Language kLanguages[] = {
    {"en", "English", kSignsDivideTimes, "en", "en-GB"},
    {"es", "Espa\xC3\xB1ol", kSignsColonTimes, "es", "es-ES"},
    {"fr", "Fran\xC3\xA7" "ais", kSignsColonTimes, "fr", "fr-FR"},
    {"de", "Deutsch", kSignsColonDot, "de", "de-DE"},
    {"pt-BR", "Portugu\xC3\xAAs (Brasil)", kSignsDivideTimes, "pt-BR", "pt-BR"},
    {"pl", "Polski", kSignsColonDot, "pl", "pl-PL"},
};
inline constexpr std::string_view kFirstLanguage = "en";

inline std::span<const Language> Languages() { return kLanguages; }
// The row of a shipped tag, or null.
const Language* FindLanguage(std::string_view tag);
std::vector<std::string> LanguageTags();

}  // namespace sv
