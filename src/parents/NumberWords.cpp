#include "parents/NumberWords.h"

namespace sv {
namespace {

const char* const kSmall[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                              "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                              "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string BelowHundred(int32_t number) {
  if (number < 20) return kSmall[number];
  std::string words = kTens[number / 10];
  if (number % 10 != 0) {
    words += "-";
    words += kSmall[number % 10];
  }
  return words;
}

}  // namespace

std::string NumberInWords(int32_t number) {
  if (number < 0 || number > 999) return std::to_string(number);
  if (number < 100) return BelowHundred(number);
  std::string words = std::string(kSmall[number / 100]) + " hundred";
  if (number % 100 != 0) words += " and " + BelowHundred(number % 100);
  return words;
}

}  // namespace sv
