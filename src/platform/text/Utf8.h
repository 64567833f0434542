// Reading UTF-8 one character at a time, strictly: the text layout draws what it reads and the
// saved data checks names with it, so both agree on what a character is.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sv {

// The character of UTF-8 `text` starting at `at`, moving `at` past it. Nothing, with `at` left
// where it was, for a byte that starts no character, a sequence cut short or broken, or one
// spelt longer than it needs ("\xc0\xa0" would read as a space to a lax reader).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at);

}  // namespace sv
