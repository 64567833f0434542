#include "maths/NumberWords.h"

#include <vector>

#include "platform/text/Translations.h"

namespace sv {
namespace {

// The magnitude as unsigned, so that the most negative number has one too.
uint64_t Magnitude(int64_t number) {
  return number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}

// Every language but English names numbers up to this one; the voice reads larger ones itself.
constexpr uint64_t kLargestInWords = 999'999'999'999ull;

std::string Joined(const std::vector<std::string>& parts, const char* between = " ") {
  std::string words;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!words.empty()) words += between;
    words += part;
  }
  return words;
}

// --- English ---

const char* const kEnOnes[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                               "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                               "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kEnTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1..999
std::string EnHundreds(uint64_t n) {
  std::string words;
  if (n >= 100) {
    words = std::string(kEnOnes[n / 100]) + " hundred";
    n %= 100;
    if (n == 0) return words;
    words += " and ";
  }
  if (n < 20) return words + kEnOnes[n];
  words += kEnTens[n / 10];
  if (n % 10) words += std::string("-") + kEnOnes[n % 10];
  return words;
}

std::string English(uint64_t left) {
  static const char* const kGroups[] = {"quintillion", "quadrillion", "trillion", "billion", "million", "thousand", ""};
  std::string words;
  uint64_t scale = 1000000000000000000ull;
  bool first = true;
  for (const char* group : kGroups) {
    const uint64_t part = left / scale;
    left %= scale;
    if (part != 0) {
      if (!first) words += part < 100 && left == 0 && *group == '\0' ? " and " : " ";
      words += EnHundreds(part);
      if (*group) words += std::string(" ") + group;
      first = false;
    }
    scale /= 1000;
  }
  return words;
}

// --- Spanish: "veintiuno", but "veintiún mil" and "un millón" before a noun ---

const char* const kEsOnes[] = {"cero",         "uno",         "dos",        "tres",        "cuatro",     "cinco",
                               "seis",         "siete",       "ocho",       "nueve",       "diez",       "once",
                               "doce",         "trece",       "catorce",    "quince",      "dieciséis",  "diecisiete",
                               "dieciocho",    "diecinueve",  "veinte",     "veintiuno",   "veintidós",  "veintitrés",
                               "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
const char* const kEsTens[] = {"",          "",        "",        "treinta", "cuarenta",
                               "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
const char* const kEsHundreds[] = {"",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
                                   "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// 1..999; `beforeNoun` shortens a last "uno" to "un" ("veintiún mil").
std::string Es999(uint64_t n, bool beforeNoun) {
  if (n == 100) return "cien";
  std::string hundreds = kEsHundreds[n / 100];
  const uint64_t rest = n % 100;
  std::string tens;
  if (rest == 1 && beforeNoun) {
    tens = "un";
  } else if (rest == 21 && beforeNoun) {
    tens = "veintiún";
  } else if (rest != 0 && rest < 30) {
    tens = kEsOnes[rest];
  } else if (rest != 0) {
    tens = kEsTens[rest / 10];
    if (rest % 10 == 1 && beforeNoun)
      tens += " y un";
    else if (rest % 10)
      tens += std::string(" y ") + kEsOnes[rest % 10];
  }
  return Joined({hundreds, tens});
}

// 1..999,999
std::string EsBelowMillion(uint64_t n, bool beforeNoun) {
  const uint64_t thousands = n / 1000, rest = n % 1000;
  std::string words = thousands == 0 ? "" : thousands == 1 ? "mil" : Es999(thousands, true) + " mil";
  return Joined({words, rest ? Es999(rest, beforeNoun) : ""});
}

std::string Spanish(uint64_t n) {
  // A thousand millions is "mil millones": the long scale has no word before the billón.
  const uint64_t millions = n / 1000000, rest = n % 1000000;
  std::string words;
  if (millions == 1)
    words = "un millón";
  else if (millions > 1)
    words = EsBelowMillion(millions, true) + " millones";
  return Joined({words, rest ? EsBelowMillion(rest, false) : ""});
}

// --- French, in the traditional spelling ---

const char* const kFrOnes[] = {"zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
                               "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
                               "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
const char* const kFrTens[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// 1..99; `last` when nothing but "millions" or the end follows: only then do eighty take its s.
std::string Fr99(uint64_t n, bool last) {
  if (n < 20) return kFrOnes[n];
  const uint64_t tens = n / 10, ones = n % 10;
  if (tens <= 6) {
    if (ones == 0) return kFrTens[tens];
    if (ones == 1) return std::string(kFrTens[tens]) + " et un";
    return std::string(kFrTens[tens]) + "-" + kFrOnes[ones];
  }
  if (tens == 7) return ones == 1 ? "soixante et onze" : std::string("soixante-") + kFrOnes[10 + ones];
  if (tens == 8)
    return ones == 0 ? (last ? "quatre-vingts" : "quatre-vingt") : std::string("quatre-vingt-") + kFrOnes[ones];
  return std::string("quatre-vingt-") + kFrOnes[10 + ones];
}

// 1..999: "deux cents" takes its s at the end and before "millions", never before "mille".
std::string Fr999(uint64_t n, bool last) {
  const uint64_t hundreds = n / 100, rest = n % 100;
  std::string words;
  if (hundreds == 1)
    words = "cent";
  else if (hundreds > 1)
    words = std::string(kFrOnes[hundreds]) + (rest == 0 && last ? " cents" : " cent");
  return Joined({words, rest ? Fr99(rest, last) : ""});
}

std::string French(uint64_t n) {
  const uint64_t milliards = n / 1000000000, millions = n / 1000000 % 1000, thousands = n / 1000 % 1000,
                 rest = n % 1000;
  auto counted = [](uint64_t count, const char* one, const char* many) {
    if (count == 0) return std::string();
    return count == 1 ? std::string("un ") + one : Fr999(count, true) + " " + many;
  };
  return Joined({counted(milliards, "milliard", "milliards"), counted(millions, "million", "millions"),
                 thousands == 0   ? ""
                 : thousands == 1 ? "mille"
                                  : Fr999(thousands, false) + " mille",
                 rest ? Fr999(rest, true) : ""});
}

// --- German: one word below a million ---

const char* const kDeOnes[] = {"null",     "eins",     "zwei",     "drei",     "vier",     "fünf",    "sechs",
                               "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",   "dreizehn",
                               "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
const char* const kDeTens[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                               "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// 1..99; "eins" only at the very end ("hunderteins", but "einundzwanzig", "eintausend").
std::string De99(uint64_t n, bool last) {
  if (n == 1) return last ? "eins" : "ein";
  if (n < 20) return kDeOnes[n];
  const uint64_t ones = n % 10;
  if (ones == 0) return kDeTens[n / 10];
  return std::string(ones == 1 ? "ein" : kDeOnes[ones]) + "und" + kDeTens[n / 10];
}

// 1..999; a number that opens with a hundred says "hundert", one further in "einhundert".
std::string De999(uint64_t n, bool last, bool opening) {
  const uint64_t hundreds = n / 100, rest = n % 100;
  std::string words;
  if (hundreds == 1)
    words = opening ? "hundert" : "einhundert";
  else if (hundreds > 1)
    words = std::string(kDeOnes[hundreds]) + "hundert";
  return words + (rest ? De99(rest, last) : "");
}

std::string German(uint64_t n) {
  const uint64_t milliards = n / 1000000000, millions = n / 1000000 % 1000, below = n % 1000000;
  // "eine Million", "einundzwanzig Millionen": the noun is feminine, so a count ending in one says "eine".
  auto counted = [](uint64_t count, const char* one, const char* many) {
    if (count == 0) return std::string();
    if (count == 1) return std::string("eine ") + one;
    std::string words = De999(count, true, true);
    if (count % 100 == 1) words.back() = 'e';  // "hunderteine Millionen"
    return words + " " + many;
  };
  std::string words =
      Joined({counted(milliards, "Milliarde", "Milliarden"), counted(millions, "Million", "Millionen")});
  if (below != 0) {
    const uint64_t thousands = below / 1000, rest = below % 1000;
    std::string word;
    if (thousands == 1)
      word = words.empty() ? "tausend" : "eintausend";
    else if (thousands > 1)
      word = De999(thousands, false, words.empty()) + "tausend";
    if (rest) word += De999(rest, true, words.empty() && thousands == 0);
    words = Joined({words, word});
  }
  return words;
}

// --- Brazilian Portuguese ---

const char* const kPtOnes[] = {"zero",     "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                               "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                               "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kPtTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kPtHundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                   "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999, with "e" between every part: "cento e vinte e um".
std::string Pt999(uint64_t n) {
  if (n == 100) return "cem";
  const uint64_t rest = n % 100;
  std::string tens;
  if (rest != 0 && rest < 20)
    tens = kPtOnes[rest];
  else if (rest != 0)
    tens = std::string(kPtTens[rest / 10]) + (rest % 10 ? std::string(" e ") + kPtOnes[rest % 10] : "");
  return Joined({kPtHundreds[n / 100], tens}, " e ");
}

std::string Portuguese(uint64_t n) {
  const uint64_t groups[] = {n / 1000000000, n / 1000000 % 1000, n / 1000 % 1000, n % 1000};
  std::vector<std::string> parts;
  uint64_t lastGroup = 0;
  for (size_t i = 0; i < 4; ++i) {
    const uint64_t count = groups[i];
    if (count == 0) continue;
    switch (i) {
      case 0:
        parts.push_back(count == 1 ? "um bilhão" : Pt999(count) + " bilhões");
        break;
      case 1:
        parts.push_back(count == 1 ? "um milhão" : Pt999(count) + " milhões");
        break;
      case 2:
        parts.push_back(count == 1 ? "mil" : Pt999(count) + " mil");
        break;
      default:
        parts.push_back(Pt999(count));
        break;
    }
    lastGroup = count;
  }
  // "mil e cinco", "mil e duzentos", but "mil duzentos e trinta": the last part takes an "e"
  // when it is below a hundred or a round number of hundreds.
  std::string words;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) words += i + 1 == parts.size() && (lastGroup < 100 || lastGroup % 100 == 0) ? " e " : " ";
    words += parts[i];
  }
  return words;
}

// --- Polish: a counted noun takes one of three forms ---

const char* const kPlOnes[] = {"zero",       "jeden",      "dwa",          "trzy",        "cztery",
                               "pięć",       "sześć",      "siedem",       "osiem",       "dziewięć",
                               "dziesięć",   "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
                               "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
const char* const kPlTens[] = {"",
                               "",
                               "dwadzieścia",
                               "trzydzieści",
                               "czterdzieści",
                               "pięćdziesiąt",
                               "sześćdziesiąt",
                               "siedemdziesiąt",
                               "osiemdziesiąt",
                               "dziewięćdziesiąt"};
const char* const kPlHundreds[] = {"",        "sto",      "dwieście",  "trzysta",  "czterysta",
                                   "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};

std::string Pl999(uint64_t n) {
  const uint64_t rest = n % 100;
  std::string tens;
  if (rest != 0 && rest < 20)
    tens = kPlOnes[rest];
  else if (rest != 0)
    tens = Joined({kPlTens[rest / 10], rest % 10 ? kPlOnes[rest % 10] : ""});
  return Joined({kPlHundreds[n / 100], tens});
}

// "tysiąc", "dwa tysiące", "pięć tysięcy", "dwanaście tysięcy", "dwadzieścia dwa tysiące".
std::string PlCounted(uint64_t count, const char* one, const char* few, const char* many) {
  if (count == 0) return {};
  if (count == 1) return one;
  const uint64_t ones = count % 10, tens = count % 100;
  const bool isFew = ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14);
  return Pl999(count) + " " + (isFew ? few : many);
}

std::string Polish(uint64_t n) {
  return Joined({PlCounted(n / 1000000000, "miliard", "miliardy", "miliardów"),
                 PlCounted(n / 1000000 % 1000, "milion", "miliony", "milionów"),
                 PlCounted(n / 1000 % 1000, "tysiąc", "tysiące", "tysięcy"), n % 1000 ? Pl999(n % 1000) : ""});
}

// --- which language ---

struct Language {
  const char* primary;  // the tag's first part
  const char* zero;
  const char* minus;
  std::string (*words)(uint64_t);  // 1..kLargestInWords
};

const Language kLanguages[] = {
    {"es", "cero", "menos", &Spanish},    {"fr", "zéro", "moins", &French}, {"de", "null", "minus", &German},
    {"pt", "zero", "menos", &Portuguese}, {"pl", "zero", "minus", &Polish},
};

const Language* Find(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
  for (const Language& language : kLanguages)
    if (primary == language.primary) return &language;
  return nullptr;
}

}  // namespace

std::string NumberWords(int64_t number, std::string_view tag) {
  const uint64_t magnitude = Magnitude(number);
  const Language* language = Find(tag);
  if (!language) {
    if (number == 0) return "zero";
    return (number < 0 ? "minus " : "") + English(magnitude);
  }
  if (number == 0) return language->zero;
  const std::string sign = number < 0 ? std::string(language->minus) + " " : "";
  if (magnitude > kLargestInWords) return sign + std::to_string(magnitude);
  return sign + language->words(magnitude);
}

std::string NumberWords(int64_t number) { return NumberWords(number, CurrentLanguage()); }

}  // namespace sv
