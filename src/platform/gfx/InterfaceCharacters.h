// The characters the interface can write, in one place: the font's atlas renders them, the web
// build cuts the font into files of them (scripts/language-fonts.py reads the table below), and
// a test keeps every catalogue in po/ within them. Translators stay within their language's line;
// a letter outside it would draw as '?', so the test names it first.
//
// Every language has the base: printable ASCII and the school signs for times (× and the raised
// dot ·, which German and Polish schools write) and divided-by (÷). Each language adds its own
// letters, capitals included, and the punctuation its teachers print: its quotation marks, the
// apostrophe ’, the dash – and the ellipsis …; French also the no-break space that keeps ! ? : ;
// off the start of a line. Comic Neue Bold has every one of them (the narrow no-break space it
// lacks, so it is not offered).
#pragma once

#include <string_view>

namespace sv::gfx {

// After printable ASCII (U+0020-007E), which every text may use: the signs, and the three letters
// the languages' own names need beyond ASCII (Español, Français, Português), so that the corner's
// picker writes every name whichever language's letters have been fetched (some 300 bytes).
inline constexpr std::string_view kBaseSigns = "×÷·ñçê";

struct LanguageCharacters {
  std::string_view tag;    // as UseLanguage takes it
  std::string_view extra;  // UTF-8, beyond the base
};

// One line per language, each written on one line: the web build's script reads them from here.
inline constexpr LanguageCharacters kLanguageCharacters[] = {
    {"en", ""},
    {"es", "áéíóúñüÁÉÍÓÚÑÜ¿¡«»“”’–…"},
    {"fr", "àâçèéêëîïôùûüÿœæÀÂÇÈÉÊËÎÏÔÙÛÜŸŒÆ«»“”’–…\u00a0"},
    {"de", "äöüßÄÖÜ„“”‚‘’–…"},
    {"pt-BR", "áâãàçéêíóôõúÁÂÃÀÇÉÊÍÓÔÕÚºª“”’–…"},
    {"pl", "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„”«»’–…"},
};

}  // namespace sv::gfx
