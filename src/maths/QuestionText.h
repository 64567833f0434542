// How a question is drawn for a child: the generators keep their own text ("45 : 5( 8+6)",
// "7 - 3 * 2"), which the tests and the answers are checked against; the label shows it in
// school signs, with a space on both sides of every sign and the product before a bracket
// written out: "45 ÷ 5 × (8 + 6)", "7 - 3 × 2".
#pragma once

#include <string>
#include <string_view>

namespace sv {

// `divisionSign` replaces ":" and "/" (the parents' corner chooses "÷" or ":"); "*" and the
// product before a bracket become `timesSign` ("×", or "·" where schools write it). Characters
// that are not numbers, signs, brackets or spaces are kept as they are.
std::string ShownQuestionText(std::string_view generated, std::string_view divisionSign,
                              std::string_view timesSign = "\xC3\x97");

// The hardest operation a question asks for, by the generator's text: division (":" or "/"),
// else multiplication ("*" or a number right before a bracket), else subtraction, else
// addition. 0 +, 1 -, 2 *, 3 / (the order of the lightning operators).
int QuestionOperation(std::string_view generated);

}  // namespace sv
