// The book's arithmetic questions: the text shown verbatim in the question label and the whole
// number that counts as the right answer. Two grammars: the fresh set a book opens with, and the
// slightly different one used when the child spends a change-question help.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sv {

// A book always asks this many questions.
inline constexpr int kBookQuestionCount = 3;

struct BookQuestion {
  std::string text;  // e.g. "64 - 9(2 + 4)"; operands are plain non-negative decimals
  int32_t answer;    // the value of text under ordinary precedence; may be negative
};

// One question of the fresh-set grammar (kinds +, -, * with up to three operands, and exact
// division). Draws from the shared random generator in a fixed order, so a seeded generator
// gives the same question. The answer lies in -891..990.
BookQuestion MakeFreshBookQuestion();

// One question of the change-question grammar: like the fresh one, but a grouped third operand
// keeps its " * ", kind-2 multiplicands and third operands have other ranges, and division has
// no group. The answer lies in -891..7938.
BookQuestion MakeReplacementBookQuestion();

// Empties both lists, then appends kBookQuestionCount fresh questions, index-aligned.
void ResetBookQuestions(std::vector<int32_t>& m_answer, std::vector<std::string>& m_question);

// Overwrites entry `number` of both lists with one change-question question; the other entries
// are untouched. An index that is not an entry of both lists is a caller error: it logs one
// warning and changes nothing (not even the random generator's state).
void ReplaceBookQuestion(std::vector<int32_t>& m_answer, std::vector<std::string>& m_question, int number);

}  // namespace sv
