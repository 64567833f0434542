// A missed question's right answer, shown as a picture a child can follow step by step: what
// each step draws and what the voice says over it. Pure: the result panel's "See how" screen
// (challenges/SeeHowCanvas.h) only draws what is here.
//
//   + and - within 20          two ten-frames: make ten first, then the rest;
//   other + and -              hops on a number line: the tens (hundreds first), then the ones;
//   x of small numbers         an array of dots: one row, then all of them;
//   : of a small table         equal groups: empty, one dot each, then the whole share;
//   everything longer          the order of working: the bracket first, then x and : left to
//                              right, then + and - left to right, each result taking the place
//                              of its part of the question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

enum class SeeHowKind { None, TenFrame, NumberLine, Array, EqualGroups, Steps };

// A ten-frame cell: empty, a dot of the first number, a dot added by the second, or a dot taken away.
enum class FrameDot : uint8_t { Empty, First, Added, Taken };

struct NumberHop {
  int64_t from = 0;
  int64_t to = 0;
};

struct SeeHowStep {
  std::string words;  // what the voice says; also the caption
  // TenFrame: 20 cells, the first frame's ten, then the second's, each row of five left to right.
  std::vector<FrameDot> cells;
  // NumberLine: the hops made so far, in order, and where the marker stands.
  std::vector<NumberHop> hops;
  int64_t at = 0;
  // Array: rows drawn so far, and whether each row shows the count up to it. EqualGroups: dots
  // in each group so far.
  int32_t filled = 0;
  bool counted = false;
  // Steps: the question as it stands after this step, the part worked out ("3 × 2") and its
  // value, in the signs the labels show. The first step shows the question itself, no part.
  std::string text;
  std::string part;
  int64_t value = 0;
};

struct SeeHowPicture {
  SeeHowKind kind = SeeHowKind::None;
  std::string question;  // as the generator wrote it
  int64_t answer = 0;
  // NumberLine: the line's two ends (multiples of ten around every number it touches).
  int64_t lineFrom = 0, lineTo = 0;
  // Array: rows x columns. EqualGroups: the number of groups in `rows`, the share in `columns`.
  int32_t rows = 0, columns = 0;
  std::vector<SeeHowStep> steps;  // never empty unless kind is None
};

// The picture of a question in the generators' text ("7 - 3 * 2", "64 - 9(2 + 4)", "56 : 8");
// the school signs the labels show are read too. Texts it writes use × and `divisionSign`
// (the parents' corner chooses ÷ or :). A text that is no arithmetic, or one whose
// working divides by zero, does not divide evenly or leaves 64 bits, gives kind None and no steps.
// `timesSign` is "×" or "·", as the question's label shows it.
SeeHowPicture MakeSeeHow(std::string_view question, std::string_view divisionSign = "\xC3\xB7",
                         std::string_view timesSign = "\xC3\x97");

}  // namespace sv
