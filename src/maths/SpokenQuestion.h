// Questions in words, for the voice: "45 : 5 * 8 + 6" is read "forty-five divided by five,
// times eight plus six". The text is parsed into its expression (numbers, + - * or ×, : / or ÷,
// brackets, a number written against a bracket meaning times) and the words come from that
// tree, so a division followed by a times gets a pause that tells the order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

// English words for a whole number: "zero", "seventeen", "forty-five", "minus twelve",
// "seven thousand nine hundred and thirty-eight", up to the billions of 64 bits.
std::string NumberWords(int64_t number);

// The question read aloud; a text that is no arithmetic (a help line) comes back as it stands.
std::string SpokenQuestion(std::string_view question);

}  // namespace sv
