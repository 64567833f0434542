// The signs for times and divided by that question labels show, as schools write them: the
// readers of a question (the voice, "See how") take them wherever a label's text comes back.
#pragma once

#include <cstddef>
#include <string_view>

namespace sv {

inline constexpr std::string_view kTimesSign = "\xC3\x97";   // ×
inline constexpr std::string_view kDotSign = "\xC2\xB7";     // · (times, in German and Polish schools)
inline constexpr std::string_view kDivideSign = "\xC3\xB7";  // ÷

struct SchoolSign {
  char op = 0;  // '*' or ':'; 0 when no school sign starts there
  size_t length = 0;
};

// The school sign starting at byte `at` of `text`.
inline SchoolSign SchoolSignAt(std::string_view text, size_t at) {
  if (at >= text.size()) return {};
  for (std::string_view sign : {kTimesSign, kDotSign})
    if (text.compare(at, sign.size(), sign) == 0) return {'*', sign.size()};
  if (text.compare(at, kDivideSign.size(), kDivideSign) == 0) return {':', kDivideSign.size()};
  return {};
}

}  // namespace sv
