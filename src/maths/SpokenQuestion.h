// Questions in words, for the voice: "45 : 5 * 8 + 6" is read "forty-five divided by five,
// times eight plus six". The text is parsed into its expression (numbers, + - * × or ·, : / or ÷,
// brackets, a number written against a bracket meaning times) and the words come from that
// tree, so a division followed by a times gets a pause that tells the order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maths/NumberWords.h"

namespace sv {

// The question read aloud, its numbers in `language`'s words and its signs in the words of the
// catalogue in use ("{1} divided by {2}", so that each language puts them in its own order); a
// text that is no arithmetic (a help line) comes back as it stands.
std::string SpokenQuestion(std::string_view question, std::string_view language);
// In the language the texts come in now.
std::string SpokenQuestion(std::string_view question);

// One operation read aloud: `op` is '+', '-', '*' or ':', the sides are already in words.
std::string SaidOperation(char op, std::string_view left, std::string_view right);

}  // namespace sv
