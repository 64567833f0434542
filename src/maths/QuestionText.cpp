#include "maths/QuestionText.h"

#include <cctype>
#include <vector>

namespace sv {
namespace {

enum class Token { Number, Sign, Open, Close, Other };

struct Piece {
  Token kind;
  std::string text;
};

std::vector<Piece> Split(std::string_view text, std::string_view divisionSign, std::string_view timesSign) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ') {
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t end = i;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      pieces.push_back({Token::Number, std::string(text.substr(i, end - i))});
      i = end;
    } else if (c == '+' || c == '-') {
      pieces.push_back({Token::Sign, std::string(1, c)});
      ++i;
    } else if (c == '*') {
      pieces.push_back({Token::Sign, std::string(timesSign)});
      ++i;
    } else if (c == ':' || c == '/') {
      pieces.push_back({Token::Sign, std::string(divisionSign)});
      ++i;
    } else if (c == '(') {
      pieces.push_back({Token::Open, "("});
      ++i;
    } else if (c == ')') {
      pieces.push_back({Token::Close, ")"});
      ++i;
    } else {
      pieces.push_back({Token::Other, std::string(1, c)});
      ++i;
    }
  }
  return pieces;
}

}  // namespace

std::string ShownQuestionText(std::string_view generated, std::string_view divisionSign, std::string_view timesSign) {
  const std::vector<Piece> pieces = Split(generated, divisionSign, timesSign);
  std::string shown;
  Token previous = Token::Other;
  bool first = true;
  for (const Piece& piece : pieces) {
    // A bracket right after a number or another bracket multiplies: the sign is written out.
    if (piece.kind == Token::Open && (previous == Token::Number || previous == Token::Close)) {
      shown += " ";
      shown += timesSign;
      previous = Token::Sign;
    }
    const bool tight = first || previous == Token::Open || piece.kind == Token::Close;
    if (!tight) shown += " ";
    shown += piece.text;
    previous = piece.kind;
    first = false;
  }
  return shown;
}

int QuestionOperation(std::string_view generated) {
  bool times = false;
  bool minus = false;
  char before = ' ';
  for (char c : generated) {
    if (c == ':' || c == '/') return 3;
    if (c == '*' || (c == '(' && std::isdigit(static_cast<unsigned char>(before)))) times = true;
    if (c == '-') minus = true;
    if (c != ' ') before = c;
  }
  return times ? 2 : minus ? 1 : 0;
}

}  // namespace sv
