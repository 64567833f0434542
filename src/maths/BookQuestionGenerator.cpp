#include "maths/BookQuestionGenerator.h"

#include <cstddef>
#include <utility>  // Required for: std::move

#include "platform/services/DebugLog.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

// Every draw goes through here: lo up to hi - 1, and lo when the bounds are equal.
int32_t Draw(int lo, int hi) { return SharedRandom::Range(lo, hi); }

std::string Num(int32_t value) { return std::to_string(value); }

// The leading operation of kinds 0, 1 and 2.
const char* const kLeadingOperator[] = {" + ", " - ", " * "};

int32_t ApplyLeading(int kind, int32_t a, int32_t b) {
  switch (kind) {
    case 0:
      return a + b;
    case 1:
      return a - b;
    default:
      return a * b;
  }
}

// A group stands for a sum: G is drawn first and H takes the rest, so H is at least 1 unless
// the sum is 0, which is written "(0 + 0)".
struct Group {
  int32_t g;
  int32_t h;
};

Group DrawGroup(int32_t sum) {
  const int32_t g = Draw(0, sum);
  return {g, sum - g};
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string here.
std::string GroupText(Group group) {
  std::string text = "(";
  text += Num(group.g);
  text += " + ";
  text += Num(group.h);
  text += ")";
  return text;
}

// The division form writes its multiplier group differently, space inside the opening bracket.
std::string DivisionGroupText(Group group) {
  std::string text = "( ";
  text += Num(group.g);
  text += "+";
  text += Num(group.h);
  text += ")";
  return text;
}

// The value of "A lead B op C" with multiplication binding tighter, a group counting as its sum.
int32_t ThreeOperandValue(int kind, int32_t a, int32_t b, int op, int32_t c) {
  switch (op) {
    case 0:
      return ApplyLeading(kind, a, b) + c;
    case 1:
      return ApplyLeading(kind, a, b) - c;
    default:
      return ApplyLeading(kind, a, b * c);  // C multiplies B, not the leading pair
  }
}

// The two grammars differ only in operand ranges, in when C is drawn and in how a grouped
// product is written; the rest of the question shape is shared.
struct Grammar {
  int bLimitKind2;  // exclusive upper bound of B for kind 2
  int cLimitSum;    // exclusive upper bound of C for op 0 and op 1
  bool opBeforeC;   // fresh: C, op, then C again for op 2; change: op, then C
  bool keepTimesBeforeGroup;
};

constexpr Grammar kFresh{10, 100, false, false};
constexpr Grammar kReplacement{99, 99, true, true};

const char* SecondOperator(int op, bool grouped, const Grammar& grammar) {
  if (op == 0) return " + ";
  if (op == 1) return " - ";
  return grouped && !grammar.keepTimesBeforeGroup ? "" : " * ";
}

int32_t DrawThirdOperand(int& op, const Grammar& grammar) {
  if (grammar.opBeforeC) {
    op = Draw(0, 3);
    return op == 2 ? Draw(0, 10) : Draw(0, grammar.cLimitSum);
  }
  const int32_t first = Draw(0, grammar.cLimitSum);
  op = Draw(0, 3);
  return op == 2 ? Draw(0, 10) : first;  // a product's C is drawn again, the first discarded
}

BookQuestion MakeLeadingPairQuestion(int kind, const Grammar& grammar) {
  const int32_t a = kind == 2 ? Draw(0, 10) : Draw(0, 100);
  const int32_t b = kind == 2 ? Draw(0, grammar.bLimitKind2) : Draw(0, 100);
  std::string text = Num(a) + kLeadingOperator[kind] + Num(b);
  if (Draw(0, 100) > 30) return {std::move(text), ApplyLeading(kind, a, b)};

  int op = 0;
  const int32_t c = DrawThirdOperand(op, grammar);
  const bool grouped = Draw(0, 2) == 1;
  text += SecondOperator(op, grouped, grammar);
  text += grouped ? GroupText(DrawGroup(c)) : Num(c);
  return {std::move(text), ThreeOperandValue(kind, a, b, op, c)};
}

// The dividend is cut down to a multiple of the divisor so that no division leaves a remainder.
int32_t MultipleBelow(int32_t dividend, int32_t divisor) { return dividend / divisor * divisor; }

BookQuestion MakeFreshDivision() {
  const bool withGroup = Draw(0, 2) == 1;
  const int32_t d = Draw(0, 50);
  const int32_t e = Draw(1, 10);
  const int32_t dividend = MultipleBelow(d, e);
  std::string text = Num(dividend) + " : " + Num(e);
  if (!withGroup) return {std::move(text), dividend / e};

  const int32_t f = Draw(1, 20);
  text += DivisionGroupText(DrawGroup(f));
  return {std::move(text), dividend * f / e};
}

BookQuestion MakeReplacementDivision() {
  const int32_t x = Draw(0, 100);
  const int32_t e = Draw(1, 20);
  const int32_t dividend = MultipleBelow(x, e);
  return {Num(dividend) + " : " + Num(e), dividend / e};
}

}  // namespace

BookQuestion MakeFreshBookQuestion() {
  const int kind = Draw(0, 4);
  return kind == 3 ? MakeFreshDivision() : MakeLeadingPairQuestion(kind, kFresh);
}

BookQuestion MakeReplacementBookQuestion() {
  const int kind = Draw(0, 4);
  return kind == 3 ? MakeReplacementDivision() : MakeLeadingPairQuestion(kind, kReplacement);
}

void ResetBookQuestions(std::vector<int32_t>& m_answer, std::vector<std::string>& m_question) {
  m_answer.clear();
  m_question.clear();
  for (int i = 0; i < kBookQuestionCount; ++i) {
    BookQuestion question = MakeFreshBookQuestion();
    m_question.push_back(std::move(question.text));
    m_answer.push_back(question.answer);
  }
}

void ReplaceBookQuestion(std::vector<int32_t>& m_answer, std::vector<std::string>& m_question, int number) {
  const bool inBoth = number >= 0 && static_cast<std::size_t>(number) < m_answer.size() &&
                      static_cast<std::size_t>(number) < m_question.size();
  if (!inBoth) {
    DebugLog::Warn("ReplaceBookQuestion: index " + std::to_string(number) + " is not an entry of the book's lists (" +
                   std::to_string(m_question.size()) + " questions, " + std::to_string(m_answer.size()) +
                   " answers); nothing replaced");
    return;
  }
  BookQuestion question = MakeReplacementBookQuestion();
  m_question[static_cast<std::size_t>(number)] = std::move(question.text);
  m_answer[static_cast<std::size_t>(number)] = question.answer;
}

}  // namespace sv
