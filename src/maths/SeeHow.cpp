#include "maths/SeeHow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>

#include "maths/SchoolSigns.h"
#include "maths/SpokenQuestion.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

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
    } else if (const SchoolSign sign = SchoolSignAt(text, i); sign.op) {
      tokens.push_back({sign.op});
      i += sign.length;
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

// Every language's number words open with a plain letter, so a sentence that starts with one
// needs no more than this.
std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string Said(int64_t a, char op, int64_t b) { return SaidOperation(op, NumberWords(a), NumberWords(b)); }

// "Seven plus eight is fifteen."
std::string Conclusion(int64_t a, char op, int64_t b, int64_t answer) {
  // TRANSLATORS: the last words of a "See how", read aloud to a 5-8-year-old; {1} is the sum in
  // words ("seven plus eight"), {2} its answer in words.
  return Capitalised(Fill(TrC("see how, said", "{1} is {2}."), {Said(a, op, b), NumberWords(answer)}));
}

// --- the pictures ---

// A step of a longer sum worked out in order: `first` or a later one, of the bracket ('b'), of
// times and divide ('*') or of plus and minus ('+'). {1} is the part in words, {2} its value.
std::string OrderStep(bool first, char group) {
  if (first) {
    switch (group) {
      // TRANSLATORS: a step of "See how", read aloud to a 5-8-year-old: the bracket is worked
      // out first. {1} is that part of the sum in words ("two plus four"), {2} its value in words.
      case 'b': return TrC("see how, said", "First, the bracket: {1} is {2}.");
      // TRANSLATORS: as "First, the bracket: …", for the first times or divide of a sum worked in
      // order (before any plus and minus). {1} is that part in words, {2} its value.
      case '*': return TrC("see how, said", "First, times and divide: {1} is {2}.");
      // TRANSLATORS: as "First, the bracket: …", for a sum with only plus and minus left.
      default: return TrC("see how, said", "First, plus and minus: {1} is {2}.");
    }
  }
  switch (group) {
    // TRANSLATORS: as "First, the bracket: …", for a later step of the same sum.
    case 'b': return TrC("see how, said", "Next, the bracket: {1} is {2}.");
    // TRANSLATORS: as "First, times and divide: …", for a later step of the same sum.
    case '*': return TrC("see how, said", "Next, times and divide: {1} is {2}.");
    // TRANSLATORS: as "First, plus and minus: …", for a later step of the same sum.
    default: return TrC("see how, said", "Next, plus and minus: {1} is {2}.");
  }
}

SeeHowPicture OrderOfWorking(std::vector<Token> tokens, std::string_view question, std::string_view divisionSign) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::Steps;
  picture.question = std::string(question);
  SeeHowStep first;
  first.text = Shown(tokens, 0, tokens.size(), divisionSign);
  // TRANSLATORS: the first step of a "See how" that works a longer sum out in order, read aloud
  // to a 5-8-year-old; {1} is the whole question in words.
  first.words = Capitalised(Fill(TrC("see how, said", "{1}: one step at a time."), {SpokenQuestion(question)}));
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
    step.words = Fill(OrderStep(picture.steps.size() == 1, bracket ? 'b' : Multiplies(tokens[op].kind) ? '*' : '+'),
                      {Said(a, tokens[op].kind, b), NumberWords(*value)});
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
  // TRANSLATORS: ends the last step of a "See how" worked in order, read aloud to a
  // 5-8-year-old; {1} is the answer in words. Starts with a space: it follows a sentence.
  picture.steps.back().words += Fill(TrC("see how, said", " The answer is {1}."), {NumberWords(picture.answer)});
  return picture;
}

SeeHowStep FrameStep(std::vector<FrameDot> cells, std::string words) {
  SeeHowStep step;
  step.cells = std::move(cells);
  step.words = std::move(words);
  return step;
}

void FillCells(std::vector<FrameDot>& cells, int from, int count, FrameDot dot) {
  for (int i = from; i < from + count; ++i) cells[static_cast<size_t>(i)] = dot;
}

SeeHowPicture TenFrames(int32_t a, char op, int32_t b, int32_t answer) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::TenFrame;
  std::vector<FrameDot> cells(kCells, FrameDot::Empty);
  FillCells(cells, 0, a, FrameDot::First);
  // TRANSLATORS: the first step of a "See how" with two ten-frames of dots, read aloud to a
  // 5-8-year-old; {1} is the first number of the sum in words (that many dots are shown).
  picture.steps.push_back(FrameStep(cells, Fill(TrC("see how, said", "Start with {1}."), {NumberWords(a)})));
  if (op == '+') {
    const int32_t toTen = 10 - a;
    if (a < 10 && answer > 10) {
      FillCells(cells, a, toTen, FrameDot::Added);
      picture.steps.push_back(FrameStep(
          // TRANSLATORS: a "See how" step with ten-frames of dots, read aloud to a 5-8-year-old: of
          // the {2} dots being added, {1} fill the first frame up to ten. Both are numbers in words.
          cells, Fill(TrC("see how, said", "Make ten: {1} of the {2} fill the first frame."),
                      {NumberWords(toTen), NumberWords(b)})));
      FillCells(cells, 10, b - toTen, FrameDot::Added);
      picture.steps.push_back(FrameStep(
          // TRANSLATORS: the step after "Make ten: …", read aloud: {1} more dots go into the second
          // frame; then ten and {2} make {3}. All three are numbers in words.
          cells, Fill(TrC("see how, said", "Then the rest: {1} more. Ten and {2} make {3}."),
                      {NumberWords(b - toTen), NumberWords(answer - 10), NumberWords(answer)})));
    } else {
      FillCells(cells, a, b, FrameDot::Added);
      // TRANSLATORS: a ten-frame "See how" step read aloud: {1} more dots are added (in words).
      picture.steps.push_back(FrameStep(cells, Fill(TrC("see how, said", "Add {1} more."), {NumberWords(b)})));
    }
  } else {
    const int32_t downToTen = a - 10;
    if (a > 10 && b > downToTen) {
      FillCells(cells, 10, downToTen, FrameDot::Taken);
      picture.steps.push_back(FrameStep(
          // TRANSLATORS: a ten-frame "See how" step read aloud: {1} dots (in words) are taken from the
          // second frame, which leaves exactly ten.
          cells, Fill(TrC("see how, said", "Take away {1} to get back to ten."), {NumberWords(downToTen)})));
      FillCells(cells, 10 - (b - downToTen), b - downToTen, FrameDot::Taken);
      picture.steps.push_back(FrameStep(
          // TRANSLATORS: the step after "Take away … to get back to ten", read aloud: {1} more dots
          // are taken from the full frame and {2} dots are left. Both are numbers in words.
          cells, Fill(TrC("see how, said", "Then {1} more from the ten: {2} are left."),
                      {NumberWords(b - downToTen), NumberWords(answer)})));
    } else {
      FillCells(cells, a - b, b, FrameDot::Taken);
      picture.steps.push_back(FrameStep(
          // TRANSLATORS: a ten-frame "See how" step read aloud: {1} dots are taken away and {2} are
          // left. Both are numbers in words.
          cells, Fill(TrC("see how, said", "Take away {1}: {2} are left."), {NumberWords(b), NumberWords(answer)})));
    }
  }
  picture.steps.back().words += " " + Conclusion(a, op, b, answer);
  return picture;
}

int64_t FloorTen(int64_t n) { return n >= 0 ? n / 10 * 10 : -((-n + 9) / 10 * 10); }
int64_t CeilTen(int64_t n) { return -FloorTen(-n); }

// How far a run of hops on the number line goes: "three tens", "one hundred", "one".
std::string Hops(int64_t count, int64_t size) {
  const std::string number = NumberWords(count);
  if (size == 100) {
    // TRANSLATORS: hops of a hundred on a "See how" number line, read aloud to a 5-8-year-old;
    // {1} is how many, in words ("three hundreds"). Fills {1} of "Jump on {1}: {2}.".
    return Fill(TrCN("see how, hops", "{1} hundred", "{1} hundreds", count), {number});
  }
  if (size == 10) {
    // TRANSLATORS: hops of ten on a "See how" number line, read aloud; {1} is how many, in words
    // ("four tens"). Fills {1} of "Jump on {1}: {2}.".
    return Fill(TrCN("see how, hops", "{1} ten", "{1} tens", count), {number});
  }
  // TRANSLATORS: a single hop of one on a "See how" number line, read aloud ("Jump on one: 8").
  if (count == 1) return TrC("see how, hops", "one");
  // TRANSLATORS: hops of one on a "See how" number line, read aloud; {1} is how many, in words
  // ("three ones"). Fills {1} of "Jump on {1}: {2}.".
  return Fill(TrCN("see how, hops", "{1} one", "{1} ones", count), {number});
}

// A run of hops on the number line: the first run or a later one, forward (on) or back.
std::string JumpStep(bool first, bool forward) {
  // TRANSLATORS: a step of "See how" on a number line, read aloud to a 5-8-year-old: {1} is the
  // hops made ("three tens"), {2} the number they land on, in words.
  if (first && forward) return TrC("see how, said", "Jump on {1}: {2}.");
  // TRANSLATORS: as "Jump on {1}: {2}." but hopping back (taking away).
  if (first) return TrC("see how, said", "Jump back {1}: {2}.");
  // TRANSLATORS: as "Jump on {1}: {2}." for a later run of hops of the same sum.
  if (forward) return TrC("see how, said", "Then jump on {1}: {2}.");
  // TRANSLATORS: as "Jump back {1}: {2}." for a later run of hops of the same sum.
  return TrC("see how, said", "Then jump back {1}: {2}.");
}

SeeHowPicture NumberLine(int64_t a, char op, int64_t b, int64_t answer) {
  SeeHowPicture picture;
  picture.kind = SeeHowKind::NumberLine;
  picture.lineFrom = FloorTen(std::min(a, answer));
  picture.lineTo = std::max(CeilTen(std::max(a, answer)), picture.lineFrom + 10);
  SeeHowStep step;
  step.at = a;
  // TRANSLATORS: the first step of a "See how" on a number line, read aloud to a 5-8-year-old;
  // {1} is the number the hops start from, in words.
  step.words = Fill(TrC("see how, said", "Start at {1}."), {NumberWords(a)});
  picture.steps.push_back(step);
  const int64_t direction = op == '+' ? 1 : -1;
  // A subtraction of more than the number (only the book at Classic asks one) hops on past zero.
  const int64_t sizes[] = {100, 10, 1};
  int64_t left = b;
  for (const int64_t size : sizes) {
    const int64_t count = left / size;
    left %= size;
    if (count == 0) continue;
    for (int64_t i = 0; i < count; ++i) {
      step.hops.push_back({step.at, step.at + direction * size});
      step.at += direction * size;
    }
    const bool firstHops = step.hops.size() == static_cast<size_t>(count);
    step.words = Fill(JumpStep(firstHops, op == '+'), {Hops(count, size), NumberWords(step.at)});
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
    // TRANSLATORS: a step of "See how" with rows of dots, read aloud to a 5-8-year-old: one row
    // is shown, holding {1} dots (in words).
    step.words = Fill(TrC("see how, said", "One row of {1}."), {NumberWords(columns)});
    picture.steps.push_back(step);
  }
  step.filled = rows;
  step.words = Capitalised(
      // TRANSLATORS: a "See how" step with rows of dots, read aloud: {1} rows (in words, starting
      // the sentence), each of {2} dots (in words).
      Fill(TrCN("see how, said", "{1} row of {2}.", "{1} rows of {2}.", rows), {NumberWords(rows), NumberWords(columns)}));
  if (rows > 1 && columns > 0) {
    picture.steps.push_back(step);
    step.counted = true;
    std::string counted;
    for (int32_t row = 1; row <= rows; ++row) counted += (row == 1 ? "" : ", ") + NumberWords(int64_t{row} * columns);
    // TRANSLATORS: a "See how" step read aloud: counting the rows of dots in steps of {1} (a
    // number in words; in English made plural by the "s": "Count by fives: five, ten, fifteen.").
    // {2} is the count so far, in words, with commas.
    step.words = Fill(TrC("see how, said", "Count by {1}s: {2}."), {NumberWords(columns), counted});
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
  // TRANSLATORS: the first step of a "See how" for a division, read aloud to a 5-8-year-old: {1}
  // dots are shared into {2} groups of the same size. Both are numbers in words.
  step.words = Fill(TrCN("see how, said", "Share {1} into {2} equal groups.", "Share {1} into {2} equal groups.", groups),
                    {NumberWords(whole), NumberWords(groups)});
  picture.steps.push_back(step);
  if (share > 1) {
    step.filled = 1;
    // TRANSLATORS: a "See how" step for a division read aloud: the dots are dealt out one to each
    // group, round after round.
    step.words = TrC("see how, said", "One in each group, then again.");
    picture.steps.push_back(step);
  }
  step.filled = share;
  // TRANSLATORS: the last step of a "See how" for a division read aloud: {1} (in words) is how
  // many dots each group gets; {2} is the closing sentence ("Twelve divided by three is four.").
  step.words = Fill(TrC("see how, said", "Each group gets {1}. {2}"), {NumberWords(share), Conclusion(whole, ':', groups, share)});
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
