#include "maths/SeeHow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>

#include "maths/SpokenQuestion.h"

namespace sv {
namespace {

constexpr std::string_view kTimesSign = "\xC3\x97";   // ×
constexpr std::string_view kDivideSign = "\xC3\xB7";  // ÷
constexpr int kCells = 20;                            // two ten-frames
constexpr int32_t kLargestArraySide = 12;
constexpr int32_t kLargestGroups = 10;
constexpr int64_t kLargestOnLine = 10000;

// --- the question as a row of tokens, worked out in place ---

struct Token {
  char kind = 'n';  // 'n' a number, '+', '-', '*', ':', '(', ')'
  int64_t value = 0;
};

std::optional<std::vector<Token>> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ') {
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      int64_t value = 0;
      int digits = 0;
      for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (++digits > 15) return std::nullopt;
        value = value * 10 + (text[i] - '0');
      }
      tokens.push_back({'n', value});
    } else if (text.compare(i, kTimesSign.size(), kTimesSign) == 0) {
      tokens.push_back({'*'});
      i += kTimesSign.size();
    } else if (text.compare(i, kDivideSign.size(), kDivideSign) == 0) {
      tokens.push_back({':'});
      i += kDivideSign.size();
    } else if (c == '+' || c == '-' || c == '*' || c == 'x' || c == ':' || c == '/' || c == '(' || c == ')') {
      if (c == '(' && !tokens.empty() && (tokens.back().kind == 'n' || tokens.back().kind == ')'))
        tokens.push_back({'*'});  // "9(2 + 4)": nine times the bracket
      tokens.push_back({c == 'x' ? '*' : c == '/' ? ':' : c});
      ++i;
    } else {
      return std::nullopt;
    }
  }
  // The shape: a number or a bracket, then a sign and another, and so on; brackets balanced.
  int depth = 0;
  bool wantTerm = true;
  for (const Token& token : tokens) {
    if (wantTerm) {
      if (token.kind == '(') {
        ++depth;
      } else if (token.kind == 'n') {
        wantTerm = false;
      } else {
        return std::nullopt;
      }
    } else if (token.kind == ')') {
      if (--depth < 0) return std::nullopt;
    } else if (token.kind == '(' || token.kind == 'n') {
      return std::nullopt;
    } else {
      wantTerm = true;
    }
  }
  if (wantTerm || depth != 0) return std::nullopt;
  return tokens;
}

bool Multiplies(char kind) { return kind == '*' || kind == ':'; }

std::optional<int64_t> Apply(int64_t a, char op, int64_t b) {
  int64_t out = 0;
  switch (op) {
    case '+': if (__builtin_add_overflow(a, b, &out)) return std::nullopt; return out;
    case '-': if (__builtin_sub_overflow(a, b, &out)) return std::nullopt; return out;
    case '*': if (__builtin_mul_overflow(a, b, &out)) return std::nullopt; return out;
    default:
      if (b == 0 || a % b != 0 || (a == std::numeric_limits<int64_t>::min() && b == -1)) return std::nullopt;
      return a / b;
  }
}

std::string SignText(char kind, std::string_view divisionSign) {
  switch (kind) {
    case '*': return std::string(kTimesSign);
    case ':': return std::string(divisionSign);
    default: return std::string(1, kind);
  }
}

std::string OpWords(char kind) {
  switch (kind) {
    case '+': return "plus";
    case '-': return "minus";
    case '*': return "times";
    default: return "divided by";
  }
}

// The tokens in the signs the labels show; a negative number after a sign is bracketed.
std::string Shown(const std::vector<Token>& tokens, size_t from, size_t to, std::string_view divisionSign) {
  std::string shown;
  char previous = 0;
  for (size_t i = from; i < to; ++i) {
    const Token& token = tokens[i];
    const bool tight = previous == 0 || previous == '(' || token.kind == ')';
    if (!tight) shown += ' ';
    if (token.kind == 'n') {
      const bool wrap = token.value < 0 && previous != 0 && previous != '(';
      shown += wrap ? "(" + std::to_string(token.value) + ")" : std::to_string(token.value);
    } else {
      shown += SignText(token.kind, divisionSign);
    }
    previous = token.kind;
  }
  return shown;
}

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string Said(int64_t a, char op, int64_t b) { return NumberWords(a) + " " + OpWords(op) + " " + NumberWords(b); }

// "Seven plus eight is fifteen."
std::string Conclusion(int64_t a, char op, int64_t b, int64_t answer) {
  return Capitalised(Said(a, op, b)) + " is " + NumberWords(answer) + ".";
}

// --- the pictures ---

SeeHowPicture OrderOfWorking(std::vector<Token> tokens, std::string_view question, std::string_view divisionSign) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::Steps;
  picture.question = std::string(question);
  SeeHowStep first;
  first.text = Shown(tokens, 0, tokens.size(), divisionSign);
  first.words = Capitalised(SpokenQuestion(question)) + ": one step at a time.";
  picture.steps.push_back(first);
  while (tokens.size() > 1) {
    // The innermost bracket that opens first, else the whole question.
    size_t from = 0, to = tokens.size();
    bool bracket = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind == '(') from = i + 1, bracket = true;
      if (tokens[i].kind == ')') {
        to = i;
        break;
      }
    }
    if (bracket && to - from == 1) {  // a bracket round a single number is dropped
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(to));
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from - 1));
      continue;
    }
    size_t op = to;
    for (size_t i = from; i < to && op == to; ++i)
      if (Multiplies(tokens[i].kind)) op = i;
    for (size_t i = from; i < to && op == to; ++i)
      if (tokens[i].kind == '+' || tokens[i].kind == '-') op = i;
    const int64_t a = tokens[op - 1].value, b = tokens[op + 1].value;
    const std::optional<int64_t> value = Apply(a, tokens[op].kind, b);
    if (!value) return {};
    SeeHowStep step;
    step.part = Shown(tokens, op - 1, op + 2, divisionSign);
    step.value = *value;
    const std::string group = bracket ? "the bracket" : Multiplies(tokens[op].kind) ? "times and divide" : "plus and minus";
    step.words = (picture.steps.size() == 1 ? "First, " : "Next, ") + group + ": " + Said(a, tokens[op].kind, b) +
                 " is " + NumberWords(*value) + ".";
    tokens[op - 1].value = *value;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(op), tokens.begin() + static_cast<std::ptrdiff_t>(op + 2));
    if (bracket && to - from == 3) {  // the bracket is worked out: its number takes its place
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from + 1));
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from - 1));
    }
    step.text = Shown(tokens, 0, tokens.size(), divisionSign);
    picture.steps.push_back(step);
  }
  picture.answer = tokens.front().value;
  picture.steps.back().words += " The answer is " + NumberWords(picture.answer) + ".";
  return picture;
}

SeeHowStep FrameStep(std::vector<FrameDot> cells, std::string words) {
  SeeHowStep step;
  step.cells = std::move(cells);
  step.words = std::move(words);
  return step;
}

void Fill(std::vector<FrameDot>& cells, int from, int count, FrameDot dot) {
  for (int i = from; i < from + count; ++i) cells[static_cast<size_t>(i)] = dot;
}

SeeHowPicture TenFrames(int32_t a, char op, int32_t b, int32_t answer) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::TenFrame;
  std::vector<FrameDot> cells(kCells, FrameDot::Empty);
  Fill(cells, 0, a, FrameDot::First);
  picture.steps.push_back(FrameStep(cells, "Start with " + NumberWords(a) + "."));
  if (op == '+') {
    const int32_t toTen = 10 - a;
    if (a < 10 && answer > 10) {
      Fill(cells, a, toTen, FrameDot::Added);
      picture.steps.push_back(FrameStep(cells, "Make ten: " + NumberWords(toTen) + " of the " + NumberWords(b) +
                                                   " fill the first frame."));
      Fill(cells, 10, b - toTen, FrameDot::Added);
      picture.steps.push_back(FrameStep(cells, "Then the rest: " + NumberWords(b - toTen) + " more. Ten and " +
                                                   NumberWords(answer - 10) + " make " + NumberWords(answer) + "."));
    } else {
      Fill(cells, a, b, FrameDot::Added);
      picture.steps.push_back(FrameStep(cells, "Add " + NumberWords(b) + " more."));
    }
  } else {
    const int32_t downToTen = a - 10;
    if (a > 10 && b > downToTen) {
      Fill(cells, 10, downToTen, FrameDot::Taken);
      picture.steps.push_back(FrameStep(cells, "Take away " + NumberWords(downToTen) + " to get back to ten."));
      Fill(cells, 10 - (b - downToTen), b - downToTen, FrameDot::Taken);
      picture.steps.push_back(FrameStep(cells, "Then " + NumberWords(b - downToTen) + " more from the ten: " +
                                                   NumberWords(answer) + " are left."));
    } else {
      Fill(cells, a - b, b, FrameDot::Taken);
      picture.steps.push_back(FrameStep(cells, "Take away " + NumberWords(b) + ": " + NumberWords(answer) + " are left."));
    }
  }
  picture.steps.back().words += " " + Conclusion(a, op, b, answer);
  return picture;
}

int64_t FloorTen(int64_t n) { return n >= 0 ? n / 10 * 10 : -((-n + 9) / 10 * 10); }
int64_t CeilTen(int64_t n) { return -FloorTen(-n); }

SeeHowPicture NumberLine(int64_t a, char op, int64_t b, int64_t answer) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::NumberLine;
  picture.lineFrom = FloorTen(std::min(a, answer));
  picture.lineTo = std::max(CeilTen(std::max(a, answer)), picture.lineFrom + 10);
  SeeHowStep step;
  step.at = a;
  step.words = "Start at " + NumberWords(a) + ".";
  picture.steps.push_back(step);
  const int64_t direction = op == '+' ? 1 : -1;
  struct Size {
    int64_t size;
    const char* name;
    const char* plural;
  };
  // A subtraction of more than the number (only the book at Classic asks one) hops on past zero.
  const Size sizes[] = {{100, "hundred", "hundreds"}, {10, "ten", "tens"}, {1, "one", "ones"}};
  int64_t left = b;
  for (const Size& size : sizes) {
    const int64_t count = left / size.size;
    left %= size.size;
    if (count == 0) continue;
    for (int64_t i = 0; i < count; ++i) {
      step.hops.push_back({step.at, step.at + direction * size.size});
      step.at += direction * size.size;
    }
    const bool firstHops = step.hops.size() == static_cast<size_t>(count);
    const std::string hops = count == 1 && size.size == 1 ? "one" : NumberWords(count) + " " + (count == 1 ? size.name : size.plural);
    step.words = std::string(firstHops ? "Jump " : "Then jump ") + (op == '+' ? "on " : "back ") + hops + ": " +
                 NumberWords(step.at) + ".";
    picture.steps.push_back(step);
  }
  picture.steps.back().words += " " + Conclusion(a, op, b, answer);
  return picture;
}

SeeHowPicture Array(int32_t rows, int32_t columns) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::Array;
  picture.rows = rows;
  picture.columns = columns;
  const int64_t answer = int64_t{rows} * columns;
  SeeHowStep step;
  if (rows > 1) {
    step.filled = 1;
    step.words = "One row of " + NumberWords(columns) + ".";
    picture.steps.push_back(step);
  }
  step.filled = rows;
  step.words = Capitalised(NumberWords(rows)) + (rows == 1 ? " row of " : " rows of ") + NumberWords(columns) + ".";
  if (rows > 1 && columns > 0) {
    picture.steps.push_back(step);
    step.counted = true;
    step.words = "Count by " + NumberWords(columns) + "s:";
    for (int32_t row = 1; row <= rows; ++row) step.words += (row == 1 ? " " : ", ") + NumberWords(int64_t{row} * columns);
    step.words += ".";
    picture.steps.push_back(step);
    step.words = Conclusion(rows, '*', columns, answer);
  } else {
    step.words += " " + Conclusion(rows, '*', columns, answer);
  }
  picture.steps.push_back(step);
  return picture;
}

SeeHowPicture EqualGroups(int32_t whole, int32_t groups, int32_t share) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::EqualGroups;
  picture.rows = groups;
  picture.columns = share;
  SeeHowStep step;
  step.words = "Share " + NumberWords(whole) + " into " + NumberWords(groups) + " equal groups.";
  picture.steps.push_back(step);
  if (share > 1) {
    step.filled = 1;
    step.words = "One in each group, then again.";
    picture.steps.push_back(step);
  }
  step.filled = share;
  step.words = "Each group gets " + NumberWords(share) + ". " + Conclusion(whole, ':', groups, share);
  picture.steps.push_back(step);
  return picture;
}

}  // namespace

static SeeHowPicture PictureOf(std::string_view question, std::string_view divisionSign) {
  const std::optional<std::vector<Token>> tokens = Tokens(question);
  if (!tokens) return {};
  SeeHowPicture picture;
  if (tokens->size() == 3) {
    const int64_t a = (*tokens)[0].value, b = (*tokens)[2].value;
    const char op = (*tokens)[1].kind;
    const std::optional<int64_t> answer = Apply(a, op, b);
    if (!answer) return {};
    if ((op == '+' || op == '-') && std::max({a, b, *answer}) <= 20 && *answer >= 0) {
      picture = TenFrames(static_cast<int32_t>(a), op, static_cast<int32_t>(b), static_cast<int32_t>(*answer));
    } else if ((op == '+' || op == '-') && std::max({a, b, std::abs(*answer)}) <= kLargestOnLine) {
      picture = NumberLine(a, op, b, *answer);
    } else if (op == '*' && std::max(a, b) <= kLargestArraySide) {
      picture = Array(static_cast<int32_t>(a), static_cast<int32_t>(b));
    } else if (op == ':' && b <= kLargestGroups && *answer <= kLargestArraySide) {
      picture = EqualGroups(static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(*answer));
    }
    if (picture.kind != SeeHowKind::None) {
      picture.question = std::string(question);
      picture.answer = *answer;
      return picture;
    }
  }
  return OrderOfWorking(*tokens, question, divisionSign);
}

// The steps are written with × and then given the times sign the labels show.
SeeHowPicture MakeSeeHow(std::string_view question, std::string_view divisionSign, std::string_view timesSign) {
  SeeHowPicture picture = PictureOf(question, divisionSign);
  if (timesSign == kTimesSign) return picture;
  auto resign = [&](std::string& text) {
    for (size_t at = text.find(kTimesSign); at != std::string::npos; at = text.find(kTimesSign, at + timesSign.size()))
      text.replace(at, kTimesSign.size(), timesSign);
  };
  for (SeeHowStep& step : picture.steps) {
    resign(step.text);
    resign(step.part);
  }
  return picture;
}

}  // namespace sv
