#include "maths/SpokenQuestion.h"

#include <cctype>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "maths/SchoolSigns.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

// --- the expression ---

struct Expr {
  char op = 0;  // 0: a number; '+', '-', '*', ':'
  int64_t value = 0;
  bool bracketed = false;
  std::unique_ptr<Expr> left, right;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  std::unique_ptr<Expr> whole() {
    auto expr = sum();
    skipSpaces();
    return expr && m_at == m_text.size() ? std::move(expr) : nullptr;
  }

 private:
  void skipSpaces() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }
  char peek() {
    skipSpaces();
    return m_at < m_text.size() ? m_text[m_at] : '\0';
  }

  static std::unique_ptr<Expr> Join(char op, std::unique_ptr<Expr> left, std::unique_ptr<Expr> right) {
    if (!left || !right) return nullptr;
    auto joined = std::make_unique<Expr>();
    joined->op = op;
    joined->left = std::move(left);
    joined->right = std::move(right);
    return joined;
  }

  std::unique_ptr<Expr> sum() {
    auto expr = product();
    while (expr && (peek() == '+' || peek() == '-')) {
      const char op = m_text[m_at++];
      expr = Join(op, std::move(expr), product());
    }
    return expr;
  }

  std::unique_ptr<Expr> product() {
    auto expr = factor();
    for (;;) {
      const char next = peek();
      if (!expr) return nullptr;
      if (next == '*' || next == 'x' || next == ':' || next == '/') {
        ++m_at;
        expr = Join(next == ':' || next == '/' ? ':' : '*', std::move(expr), factor());
      } else if (const SchoolSign sign = SchoolSignAt(m_text, m_at); sign.op) {
        m_at += sign.length;
        expr = Join(sign.op, std::move(expr), factor());
      } else if (next == '(') {
        expr = Join('*', std::move(expr), factor());  // "9(2 + 4)": nine times the bracket
      } else {
        return expr;
      }
    }
  }

  std::unique_ptr<Expr> factor() {
    const char next = peek();
    if (next == '(') {
      ++m_at;
      auto inner = sum();
      if (!inner || peek() != ')') return nullptr;
      ++m_at;
      inner->bracketed = true;
      return inner;
    }
    // A minus written against a number where a number is due makes it negative: "See how" steps
    // show a subtraction that went past zero as "-3 + 9" and a negative after a sign as "(-3)".
    const bool negative = next == '-' && m_at + 1 < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at + 1]));
    if (negative) ++m_at;
    else if (!std::isdigit(static_cast<unsigned char>(next))) return nullptr;
    auto number = std::make_unique<Expr>();
    int digits = 0;
    while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
      if (++digits > 15) return nullptr;
      number->value = number->value * 10 + (m_text[m_at++] - '0');
    }
    if (negative) number->value = -number->value;
    return number;
  }

  std::string_view m_text;
  size_t m_at = 0;
};

bool Multiplies(char op) { return op == '*' || op == ':'; }

std::string Words(const Expr& expr, std::string_view language) {
  // A bracket round a lone number only keeps its minus apart from a sign: "12 - (-4)" is read
  // "twelve minus minus four".
  if (expr.op == 0) return NumberWords(expr.value, language);
  std::string left = Words(*expr.left, language);
  // "45 : 5 * 8" is (45 : 5) * 8: a pause after the division keeps it from sounding like 45 : 40.
  if (Multiplies(expr.op) && Multiplies(expr.left->op) && !expr.left->bracketed) left += ",";
  const std::string words = SaidOperation(expr.op, left, Words(*expr.right, language));
  if (!expr.bracketed) return words;
  // TRANSLATORS: a bracket in a sum read aloud to a child, as a teacher says it; {1} is what
  // the bracket holds, already in words ("two plus four"). Spoken, never shown.
  return Fill(TrC("spoken sum", "bracket, {1}, close bracket"), {words});
}

}  // namespace

std::string SaidOperation(char op, std::string_view left, std::string_view right) {
  switch (op) {
    case '+':
      // TRANSLATORS: a sum read aloud to a child ("seven plus eight"); {1} and {2} are numbers
      // or parts of the sum, already in words. Spoken, never shown.
      return Fill(TrC("spoken sum", "{1} plus {2}"), {left, right});
    case '-':
      // TRANSLATORS: a subtraction read aloud ("nine minus four"); {1} and {2} are in words.
      // Spoken, never shown.
      return Fill(TrC("spoken sum", "{1} minus {2}"), {left, right});
    case '*':
      // TRANSLATORS: a multiplication read aloud ("three times five"); {1} and {2} are in words.
      // Spoken, never shown.
      return Fill(TrC("spoken sum", "{1} times {2}"), {left, right});
    default:
      // TRANSLATORS: a division read aloud ("twenty divided by four"); {1} and {2} are in words.
      // Spoken, never shown.
      return Fill(TrC("spoken sum", "{1} divided by {2}"), {left, right});
  }
}

std::string SpokenQuestion(std::string_view question, std::string_view language) {
  std::unique_ptr<Expr> expr = Parser(question).whole();
  if (!expr) return std::string(question);
  return Words(*expr, language);
}

std::string SpokenQuestion(std::string_view question) { return SpokenQuestion(question, CurrentLanguage()); }

}  // namespace sv
