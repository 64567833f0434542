// A language longer than any real one, with their letters: every text about 40 % longer, its
// vowels and consonants swapped for Polish and German ones (a → ą, e → ę, o → ó, s → ś, z → ż,
// n → ń, l → ł, c → ć, u → ü) and each line padded with "ßżźćńą…" (two letters for every five). Placeholders ({1}), digits,
// signs and line breaks stay where they are, so the layout sees the same lines, only wider.
// Layout tests pass it to TransformTextsForTests, and lengthen texts that reach a label without
// the lookup (numbers joined into a sentence) with Lengthened.
#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/TextLayout.h"

namespace sv::testing {

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// True for a text this language has already made (it writes letters beyond Latin-1).
inline bool IsPseudoText(std::string_view text) {
  for (char32_t c : gfx::DecodeUtf8(text))
    if (c >= 0x100) return true;
  return false;
}

inline std::string PseudoLanguage(std::string_view text) {
  static constexpr std::u32string_view kFrom = U"aeoszncluAEOSZNCLU";
  static constexpr std::u32string_view kTo = U"ąęóśżńćłüĄĘÓŚŻŃĆŁÜ";
  static constexpr std::u32string_view kPadding = U"ßżźćńąęłóśĄŻŚ";
  std::string out;
  size_t letters = 0;  // on this line
  size_t padded = 0;
  auto pad = [&] {
    const size_t extra = (letters * 2 + 4) / 5;  // 40 %, rounded up
    for (size_t i = 0; i < extra; ++i) AppendUtf8(out, kPadding[padded++ % kPadding.size()]);
    letters = 0;
    padded = 0;
  };
  const std::vector<char32_t> characters = gfx::DecodeUtf8(text);
  bool inPlaceholder = false;
  for (char32_t c : characters) {
    if (c == '\n') {
      pad();
      out += '\n';
      continue;
    }
    if (c == '{') inPlaceholder = true;
    const size_t at = inPlaceholder ? std::u32string_view::npos : kFrom.find(c);
    AppendUtf8(out, at == std::u32string_view::npos ? c : kTo[at]);
    if (c == '}') inPlaceholder = false;
    if (!inPlaceholder && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) ++letters;
  }
  pad();
  return out;
}

// The pseudo-language's form of a shown text that did not come through the lookup.
inline std::string Lengthened(std::string_view shown) {
  bool hasLetters = false;
  for (char c : shown) hasLetters |= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return !hasLetters || IsPseudoText(shown) ? std::string(shown) : PseudoLanguage(shown);
}

}  // namespace sv::testing
