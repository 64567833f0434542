#include "maths/SpokenQuestion.h"

#include <cctype>
#include <memory>
#include <optional>
#include <vector>

namespace sv {
namespace {

const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",    "five",    "six",
                             "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1..999
std::string Hundreds(uint64_t n) {
  std::string words;
  if (n >= 100) {
    words = std::string(kOnes[n / 100]) + " hundred";
    n %= 100;
    if (n == 0) return words;
    words += " and ";
  }
  if (n < 20) return words + kOnes[n];
  words += kTens[n / 10];
  if (n % 10) words += std::string("-") + kOnes[n % 10];
  return words;
}

constexpr const char* kTimesSign = "\xC3\x97";   // ×
constexpr const char* kDivideSign = "\xC3\xB7";  // ÷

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
      } else if (m_text.compare(m_at, 2, kTimesSign) == 0 || m_text.compare(m_at, 2, kDivideSign) == 0 ||
                 m_text.compare(m_at, 2, "\xC2\xB7") == 0) {  // "·", the times of German and Polish schools
        // The school signs the question labels show (two bytes each in UTF-8).
        const bool divides = m_text.compare(m_at, 2, kDivideSign) == 0;
        m_at += 2;
        expr = Join(divides ? ':' : '*', std::move(expr), factor());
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
    if (!std::isdigit(static_cast<unsigned char>(next))) return nullptr;
    auto number = std::make_unique<Expr>();
    int digits = 0;
    while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
      if (++digits > 15) return nullptr;
      number->value = number->value * 10 + (m_text[m_at++] - '0');
    }
    return number;
  }

  std::string_view m_text;
  size_t m_at = 0;
};

bool Multiplies(char op) { return op == '*' || op == ':'; }

std::string Words(const Expr& expr) {
  std::string words;
  if (expr.op == 0) {
    words = NumberWords(expr.value);
  } else {
    words = Words(*expr.left);
    // "45 : 5 * 8" is (45 : 5) * 8: a pause after the division keeps it from sounding like 45 : 40.
    if (Multiplies(expr.op) && Multiplies(expr.left->op) && !expr.left->bracketed) words += ",";
    switch (expr.op) {
      case '+': words += " plus "; break;
      case '-': words += " minus "; break;
      case '*': words += " times "; break;
      default: words += " divided by "; break;
    }
    words += Words(*expr.right);
  }
  return expr.bracketed ? "bracket, " + words + ", close bracket" : words;
}

}  // namespace

std::string NumberWords(int64_t number) {
  if (number == 0) return "zero";
  std::string words = number < 0 ? "minus " : "";
  // The magnitude as unsigned, so that the most negative number has one too.
  uint64_t left = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  static const char* const kGroups[] = {"quintillion", "quadrillion", "trillion", "billion", "million", "thousand", ""};
  uint64_t scale = 1000000000000000000ull;
  bool first = true;
  for (const char* group : kGroups) {
    const uint64_t part = left / scale;
    left %= scale;
    if (part != 0) {
      if (!first) words += part < 100 && left == 0 && *group == '\0' ? " and " : " ";
      words += Hundreds(part);
      if (*group) words += std::string(" ") + group;
      first = false;
    }
    scale /= 1000;
  }
  return words;
}

std::string SpokenQuestion(std::string_view question) {
  std::unique_ptr<Expr> expr = Parser(question).whole();
  if (!expr) return std::string(question);
  return Words(*expr);
}

}  // namespace sv
