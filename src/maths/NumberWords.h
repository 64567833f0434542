// Whole numbers in words, as a teacher reads them aloud in each of the game's languages: the
// voice reads questions, answers and "See how" steps with them, so a child hears "vingt et un"
// or "dwadzieścia jeden", never digits it would have to read itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

// `number` in words in `language` (a tag: "en", "es", "fr", "de", "pt-BR", "pl"; a region is
// ignored where it changes nothing, and a language the game has no words for gets English).
// English reaches the billions of 64 bits: "minus twelve", "seven thousand nine hundred and
// thirty-eight". The others cover every number below a trillion either side of zero, which is
// far more than any question holds; beyond it they give the digits after the word for minus, and
// the voice reads those itself.
//   es: "veintiuno", "cien", "ciento uno", "quinientos", "dos mil", "menos siete"
//   fr: "vingt et un", "soixante et onze", "quatre-vingts", "deux cent un", "mille" (the
//       traditional spelling: hyphens only below a hundred)
//   de: "eins", "einundzwanzig", "hundert", "hunderteins", "tausend", "tausendeinhundert"
//   pt-BR: "vinte e um", "cem", "cento e um", "dois mil e cinco", "mil duzentos e trinta"
//   pl: "dwadzieścia jeden", "dwieście", "tysiąc", "dwa tysiące", "pięć tysięcy"
std::string NumberWords(int64_t number, std::string_view language);

// In the language the texts come in now.
std::string NumberWords(int64_t number);

}  // namespace sv
