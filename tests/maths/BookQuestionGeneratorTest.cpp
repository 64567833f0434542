#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "maths/BookQuestionGenerator.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

// Reads a question the way a child is taught to: * and : before + and -, otherwise left to
// right, brackets first, and a number directly followed by a bracket multiplies it. Spaces may
// stand anywhere between tokens. A division that leaves a remainder, a divisor of 0, a sign in
// front of a number or anything left over makes the text unreadable (nullopt).
class Evaluator {
 public:
  static std::optional<int64_t> Evaluate(std::string_view text) {
    Evaluator evaluator(text);
    std::optional<int64_t> value = evaluator.Sum();
    if (!value || evaluator.Peek() != '\0') return std::nullopt;
    return value;
  }

 private:
  explicit Evaluator(std::string_view text) : text_(text) {}

  char Peek() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  std::optional<int64_t> Sum() {
    std::optional<int64_t> left = Product();
    while (left && (Peek() == '+' || Peek() == '-')) {
      const char op = text_[pos_++];
      const std::optional<int64_t> right = Product();
      if (!right) return std::nullopt;
      left = op == '+' ? *left + *right : *left - *right;
    }
    return left;
  }

  std::optional<int64_t> Product() {
    std::optional<int64_t> left = Factor();
    while (left) {
      const char op = Peek();
      if (op != '*' && op != ':' && op != '(') break;
      if (op != '(') ++pos_;  // a bracket right after a factor is an unwritten " * "
      const std::optional<int64_t> right = Factor();
      if (!right) return std::nullopt;
      if (op == ':') {
        if (*right == 0 || *left % *right != 0) return std::nullopt;
        left = *left / *right;
      } else {
        left = *left * *right;
      }
    }
    return left;
  }

  std::optional<int64_t> Factor() {
    if (Peek() == '(') {
      ++pos_;
      const std::optional<int64_t> inner = Sum();
      if (!inner || Peek() != ')') return std::nullopt;
      ++pos_;
      return inner;
    }
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) return std::nullopt;
    int64_t value = 0;
    for (; pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); ++pos_) {
      value = value * 10 + (text_[pos_] - '0');
      if (value > INT32_MAX) return std::nullopt;
    }
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A form is written like the book's own tables: each capital letter is a number in plain
// decimal (no sign, no leading zero), every other character must appear literally.
using Operands = std::map<char, int64_t>;

std::optional<Operands> MatchForm(std::string_view pattern, std::string_view text) {
  Operands operands;
  std::size_t at = 0;
  for (const char piece : pattern) {
    if (!std::isupper(static_cast<unsigned char>(piece))) {
      if (at >= text.size() || text[at] != piece) return std::nullopt;
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    const std::size_t digits = at - start;
    if (digits == 0 || digits > 9 || (digits > 1 && text[start] == '0')) return std::nullopt;
    operands[piece] = std::stoll(std::string(text.substr(start, digits)));
  }
  if (at != text.size()) return std::nullopt;
  return operands;
}

// Inclusive range of one operand; 'S' stands for the sum G + H of a group.
struct Bound {
  char letter;
  int64_t lo;
  int64_t hi;
};

struct Form {
  const char* pattern;  // D stands for the reduced dividend D'
  std::vector<Bound> bounds;
};

const std::vector<Form>& FreshForms() {
  static const std::vector<Form> forms = {
      {"A + B", {{'A', 0, 99}, {'B', 0, 99}}},
      {"A + B + C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 99}}},
      {"A + B + (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 99}}},
      {"A + B - C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 99}}},
      {"A + B - (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 99}}},
      {"A + B * C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 9}}},
      {"A + B(G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 9}}},
      {"A - B", {{'A', 0, 99}, {'B', 0, 99}}},
      {"A - B + C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 99}}},
      {"A - B + (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 99}}},
      {"A - B - C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 99}}},
      {"A - B - (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 99}}},
      {"A - B * C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 9}}},
      {"A - B(G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 9}}},
      {"A * B", {{'A', 0, 9}, {'B', 0, 9}}},
      {"A * B + C", {{'A', 0, 9}, {'B', 0, 9}, {'C', 0, 99}}},
      {"A * B + (G + H)", {{'A', 0, 9}, {'B', 0, 9}, {'S', 0, 99}}},
      {"A * B - C", {{'A', 0, 9}, {'B', 0, 9}, {'C', 0, 99}}},
      {"A * B - (G + H)", {{'A', 0, 9}, {'B', 0, 9}, {'S', 0, 99}}},
      {"A * B * C", {{'A', 0, 9}, {'B', 0, 9}, {'C', 0, 9}}},
      {"A * B(G + H)", {{'A', 0, 9}, {'B', 0, 9}, {'S', 0, 9}}},
      {"D : E", {{'D', 0, 49}, {'E', 1, 9}}},
      {"D : E( G+H)", {{'D', 0, 49}, {'E', 1, 9}, {'S', 1, 19}}},
  };
  return forms;
}

const std::vector<Form>& ReplacementForms() {
  static const std::vector<Form> forms = {
      {"A + B", {{'A', 0, 99}, {'B', 0, 99}}},
      {"A + B + C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 98}}},
      {"A + B + (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 98}}},
      {"A + B - C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 98}}},
      {"A + B - (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 98}}},
      {"A + B * C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 9}}},
      {"A + B * (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 9}}},
      {"A - B", {{'A', 0, 99}, {'B', 0, 99}}},
      {"A - B + C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 98}}},
      {"A - B + (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 98}}},
      {"A - B - C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 98}}},
      {"A - B - (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 98}}},
      {"A - B * C", {{'A', 0, 99}, {'B', 0, 99}, {'C', 0, 9}}},
      {"A - B * (G + H)", {{'A', 0, 99}, {'B', 0, 99}, {'S', 0, 9}}},
      {"A * B", {{'A', 0, 9}, {'B', 0, 98}}},
      {"A * B + C", {{'A', 0, 9}, {'B', 0, 98}, {'C', 0, 98}}},
      {"A * B + (G + H)", {{'A', 0, 9}, {'B', 0, 98}, {'S', 0, 98}}},
      {"A * B - C", {{'A', 0, 9}, {'B', 0, 98}, {'C', 0, 98}}},
      {"A * B - (G + H)", {{'A', 0, 9}, {'B', 0, 98}, {'S', 0, 98}}},
      {"A * B * C", {{'A', 0, 9}, {'B', 0, 98}, {'C', 0, 9}}},
      {"A * B * (G + H)", {{'A', 0, 9}, {'B', 0, 98}, {'S', 0, 9}}},
      {"D : E", {{'D', 0, 99}, {'E', 1, 19}}},
  };
  return forms;
}

// The one form of `forms` that `text` is written in, or nullptr when none or several match.
const Form* FindForm(const std::vector<Form>& forms, std::string_view text, Operands* operands) {
  const Form* found = nullptr;
  for (const Form& form : forms) {
    std::optional<Operands> match = MatchForm(form.pattern, text);
    if (!match) continue;
    if (found) return nullptr;
    found = &form;
    *operands = *match;
  }
  return found;
}

::testing::AssertionResult OperandsFitForm(const Form& form, Operands operands) {
  if (operands.count('G')) {
    const int64_t g = operands['G'];
    const int64_t h = operands['H'];
    if (h == 0 && g != 0) return ::testing::AssertionFailure() << "group with H = 0";
    operands['S'] = g + h;
  }
  for (const Bound& bound : form.bounds) {
    const int64_t value = operands.at(bound.letter);
    if (value < bound.lo || value > bound.hi) {
      return ::testing::AssertionFailure()
             << bound.letter << " = " << value << " outside " << bound.lo << ".." << bound.hi;
    }
  }
  if (operands.count('D') && operands['D'] % operands['E'] != 0) {
    return ::testing::AssertionFailure() << "dividend is not a multiple of the divisor";
  }
  return ::testing::AssertionSuccess();
}

// Whether the grammar of `forms` can write `text`: the right shape and every operand in range.
bool CanWrite(const std::vector<Form>& forms, std::string_view text) {
  Operands operands;
  const Form* form = FindForm(forms, text, &operands);
  return form && OperandsFitForm(*form, operands);
}

struct GrammarCase {
  const char* name;
  BookQuestion (*make)();
  const std::vector<Form>& (*forms)();
  int32_t minAnswer;
  int32_t maxAnswer;
};

// Names the grammar in failure messages instead of dumping the case's bytes.
void PrintTo(const GrammarCase& grammar, std::ostream* out) { *out << grammar.name; }

class BookGrammarTest : public ::testing::TestWithParam<GrammarCase> {};

// Each question must be readable, written in exactly one of the grammar's forms with every
// operand in its range, and its answer must be what the text means.
::testing::AssertionResult IsSoundQuestion(const GrammarCase& grammar, const BookQuestion& q, const Form** form) {
  Operands operands;
  *form = FindForm(grammar.forms(), q.text, &operands);
  if (!*form) return ::testing::AssertionFailure() << "no single form for \"" << q.text << "\"";
  ::testing::AssertionResult fits = OperandsFitForm(**form, operands);
  if (!fits) return fits << " in \"" << q.text << "\"";
  const std::optional<int64_t> value = Evaluator::Evaluate(q.text);
  if (!value || *value != q.answer) {
    return ::testing::AssertionFailure() << "\"" << q.text << "\" reads as "
                                         << (value ? std::to_string(*value) : "nothing") << " but the answer is "
                                         << q.answer;
  }
  if (q.answer < grammar.minAnswer || q.answer > grammar.maxAnswer) {
    return ::testing::AssertionFailure() << "answer " << q.answer << " out of bounds";
  }
  return ::testing::AssertionSuccess();
}

TEST_P(BookGrammarTest, EveryQuestionIsWellFormedAndEveryFormOccurs) {
  const GrammarCase& grammar = GetParam();
  std::map<std::string, int> hits;
  int zeroGroups = 0;
  for (uint64_t seed = 1; seed <= 4000; ++seed) {
    SharedRandom::Seed(seed);
    for (int i = 0; i < 5; ++i) {
      const BookQuestion question = grammar.make();
      const Form* form = nullptr;
      ASSERT_TRUE(IsSoundQuestion(grammar, question, &form)) << "seed " << seed;
      ++hits[form->pattern];
      if (question.text.find("(0 + 0)") != std::string::npos) ++zeroGroups;
    }
  }
  for (const Form& form : grammar.forms()) {
    EXPECT_GT(hits[form.pattern], 0) << "never generated: " << form.pattern;
  }
  EXPECT_GT(zeroGroups, 0) << "a group for the sum 0 never came up";
}

INSTANTIATE_TEST_SUITE_P(Grammars, BookGrammarTest,
                         ::testing::Values(GrammarCase{"Fresh", MakeFreshBookQuestion, FreshForms, -891, 990},
                                           GrammarCase{"Replacement", MakeReplacementBookQuestion, ReplacementForms,
                                                       -891, 7938}),
                         [](const ::testing::TestParamInfo<GrammarCase>& param) { return param.param.name; });

TEST(BookQuestionReading, ExamplesReadAsTheirAnswersInTheirOwnGrammar) {
  struct Example {
    const char* text;
    int64_t answer;
    bool fresh;
    bool replacement;
  };
  const Example examples[] = {
      {"58 + 7 - (12 + 30)", 23, true, true},
      {"64 - 9(2 + 4)", 10, true, false},
      {"6 * 3 * 7", 126, true, true},
      {"27 : 3( 4+1)", 45, true, false},
      {"0 : 7", 0, true, true},
      {"3 - 57", -54, true, true},
      {"0 - 99 * 9", -891, true, true},
      {"99 + 99 * 9", 990, true, true},
      {"5 + 2(3 + 4)", 19, true, false},
      {"5 + 2 * (3 + 4)", 19, false, true},
      {"9 * 98 * 9", 7938, false, true},
      {"7 * 0(0 + 0)", 0, true, false},
      {"98 : 14", 7, false, true},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.text);
    EXPECT_EQ(Evaluator::Evaluate(example.text), example.answer);
    EXPECT_EQ(CanWrite(FreshForms(), example.text), example.fresh);
    EXPECT_EQ(CanWrite(ReplacementForms(), example.text), example.replacement);
  }
}

// Guards the reader itself, so that the property test cannot pass by reading too loosely.
TEST(BookQuestionReading, ReaderRejectsWhatNoBookMayAsk) {
  EXPECT_EQ(Evaluator::Evaluate("27:3(4+1)"), 45);
  EXPECT_EQ(Evaluator::Evaluate(" 2 *( 3 +4 ) "), 14);
  for (const char* text : {"7 : 2", "5 : 0", "1 +", "(1 + 2", "1 2", "-3 + 1", "", "4 x 2"}) {
    EXPECT_EQ(Evaluator::Evaluate(text), std::nullopt) << text;
  }
  EXPECT_FALSE(MatchForm("A + B", "07 + 1"));
  EXPECT_FALSE(MatchForm("A + B", "7  + 1"));
  EXPECT_FALSE(MatchForm("A + B", "7 + 1 "));
}

// A seeded game must replay the same questions, which holds only if each question takes its
// draws in the order the rules list them, including the third operand a product throws away.
std::string ReplayFresh() {
  auto draw = [](int lo, int hi) { return SharedRandom::Range(lo, hi); };
  auto num = [](int value) { return std::to_string(value); };
  const int kind = draw(0, 4);
  if (kind == 3) {
    const int c = draw(0, 2);
    const int d = draw(0, 50);
    const int e = draw(1, 10);
    std::string text = num(d / e * e) + " : " + num(e);
    if (c == 0) return text;
    const int f = draw(1, 20);
    const int g = draw(0, f);
    return text + "( " + num(g) + "+" + num(f - g) + ")";
  }
  const int a = kind == 2 ? draw(0, 10) : draw(0, 100);
  const int b = kind == 2 ? draw(0, 10) : draw(0, 100);
  std::string text = num(a) + (kind == 0 ? " + " : kind == 1 ? " - " : " * ") + num(b);
  if (draw(0, 100) > 30) return text;
  int c = draw(0, 100);
  const int op = draw(0, 3);
  if (op == 2) c = draw(0, 10);
  const int p = draw(0, 2);
  text += op == 0 ? " + " : op == 1 ? " - " : p == 1 ? "" : " * ";
  if (p == 0) return text + num(c);
  const int g = draw(0, c);
  return text + "(" + num(g) + " + " + num(c - g) + ")";
}

std::string ReplayReplacement() {
  auto draw = [](int lo, int hi) { return SharedRandom::Range(lo, hi); };
  auto num = [](int value) { return std::to_string(value); };
  const int kind = draw(0, 4);
  if (kind == 3) {
    const int x = draw(0, 100);
    const int e = draw(1, 20);
    return num(x / e * e) + " : " + num(e);
  }
  const int a = kind == 2 ? draw(0, 10) : draw(0, 100);
  const int b = kind == 2 ? draw(0, 99) : draw(0, 100);
  std::string text = num(a) + (kind == 0 ? " + " : kind == 1 ? " - " : " * ") + num(b);
  if (draw(0, 100) > 30) return text;
  const int op = draw(0, 3);
  const int c = op == 2 ? draw(0, 10) : draw(0, 99);
  const int p = draw(0, 2);
  text += op == 0 ? " + " : op == 1 ? " - " : " * ";
  if (p == 0) return text + num(c);
  const int g = draw(0, c);
  return text + "(" + num(g) + " + " + num(c - g) + ")";
}

TEST(BookQuestionDraws, QuestionsTakeTheirDrawsInTheListedOrder) {
  struct Case {
    const char* name;
    BookQuestion (*make)();
    std::string (*replay)();
  };
  for (const Case& grammar : {Case{"fresh", MakeFreshBookQuestion, ReplayFresh},
                              Case{"replacement", MakeReplacementBookQuestion, ReplayReplacement}}) {
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
      SharedRandom::Seed(seed);
      const std::string expected = grammar.replay();
      const int nextExpected = SharedRandom::Range(0, 1 << 30);
      SharedRandom::Seed(seed);
      const std::string actual = grammar.make().text;
      const int nextActual = SharedRandom::Range(0, 1 << 30);
      ASSERT_EQ(actual, expected) << grammar.name << ", seed " << seed;
      ASSERT_EQ(nextActual, nextExpected) << grammar.name << " took a different number of draws, seed " << seed;
    }
  }
}

TEST(BookQuestionLists, ResetLeavesExactlyThreeAlignedFreshQuestions) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    SharedRandom::Seed(seed);
    std::vector<int32_t> answers = {1, 2, 3, 4, 5};  // left from an earlier book
    std::vector<std::string> questions = {"1 + 0", "2 + 0"};
    ResetBookQuestions(answers, questions);
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_EQ(questions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(CanWrite(FreshForms(), questions[i])) << questions[i];
      EXPECT_EQ(Evaluator::Evaluate(questions[i]), answers[i]) << questions[i];
    }
  }
}

TEST(BookQuestionLists, ReplacementOverwritesOnlyItsOwnEntry) {
  for (int number = 0; number < 3; ++number) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
      SharedRandom::Seed(seed);
      std::vector<int32_t> answers;
      std::vector<std::string> questions;
      ResetBookQuestions(answers, questions);
      answers[number] = INT32_MIN;  // a marker no question can have
      questions[number] = "marker";
      const std::vector<int32_t> answersBefore = answers;
      const std::vector<std::string> questionsBefore = questions;

      ReplaceBookQuestion(answers, questions, number);

      ASSERT_EQ(answers.size(), 3u);
      ASSERT_EQ(questions.size(), 3u);
      for (int other = 0; other < 3; ++other) {
        if (other == number) continue;
        EXPECT_EQ(answers[other], answersBefore[other]);
        EXPECT_EQ(questions[other], questionsBefore[other]);
      }
      EXPECT_TRUE(CanWrite(ReplacementForms(), questions[number])) << questions[number];
      EXPECT_EQ(Evaluator::Evaluate(questions[number]), answers[number]);
    }
  }
}

TEST(BookQuestionLists, IndexOutsideTheListsChangesNothing) {
  struct Case {
    std::size_t answerCount;
    std::size_t questionCount;
    int number;
  };
  const Case cases[] = {
      {3, 3, -1},      {3, 3, 3}, {3, 3, 100}, {3, 3, INT_MIN},
      {3, 3, INT_MAX}, {0, 0, 0}, {3, 2, 2},  // misaligned lists: the entry must exist in both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answerCount << "/" << c.questionCount << " index " << c.number);
    std::vector<int32_t> answers(c.answerCount, 7);
    std::vector<std::string> questions(c.questionCount, "3 + 4");
    SharedRandom::Seed(11);
    ReplaceBookQuestion(answers, questions, c.number);
    const int nextDraw = SharedRandom::Range(0, 1 << 30);
    EXPECT_EQ(answers, std::vector<int32_t>(c.answerCount, 7));
    EXPECT_EQ(questions, std::vector<std::string>(c.questionCount, "3 + 4"));
    SharedRandom::Seed(11);
    EXPECT_EQ(nextDraw, SharedRandom::Range(0, 1 << 30)) << "a refused call drew numbers";
  }
}

}  // namespace
}  // namespace sv
