// Whole numbers in English words, as an adult reads them: 47 -> "forty-seven".
#pragma once

#include <cstdint>
#include <string>

namespace sv {

// 0..999 in words ("zero", "twelve", "forty-seven", "three hundred and five"); a number
// outside that range is written in digits.
std::string NumberInWords(int32_t number);

}  // namespace sv
