// The expected words are written here from each language's own rules for reading numbers, as a
// teacher of young children says them, not taken from the code's output.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "maths/NumberWords.h"

namespace sv {
namespace {

struct Case {
  int64_t number;
  const char* words;
};

void ExpectWords(const char* language, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(NumberWords(c.number, language), c.words) << language << " " << c.number;
}

TEST(NumberWords, Spanish) {
  ExpectWords("es", {
                        {0, "cero"},
                        {1, "uno"},
                        {15, "quince"},
                        {16, "dieciséis"},
                        {21, "veintiuno"},
                        {22, "veintidós"},
                        {31, "treinta y uno"},
                        {100, "cien"},
                        {101, "ciento uno"},
                        {500, "quinientos"},
                        {777, "setecientos setenta y siete"},
                        {1000, "mil"},
                        {1001, "mil uno"},
                        {2000, "dos mil"},
                        {21000, "veintiún mil"},
                        {101000, "ciento un mil"},
                        {100000, "cien mil"},
                        {1000000, "un millón"},
                        {2500000, "dos millones quinientos mil"},
                        {21000000, "veintiún millones"},
                        {1000000000, "mil millones"},
                        {999999999,
                         "novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos "
                         "noventa y nueve"},
                        {-7, "menos siete"},
                        {-999999, "menos novecientos noventa y nueve mil novecientos noventa y nueve"},
                    });
}

TEST(NumberWords, FrenchInTheTraditionalSpelling) {
  ExpectWords("fr", {
                        {0, "zéro"},
                        {17, "dix-sept"},
                        {21, "vingt et un"},
                        {22, "vingt-deux"},
                        {61, "soixante et un"},
                        {70, "soixante-dix"},
                        {71, "soixante et onze"},
                        {79, "soixante-dix-neuf"},
                        {80, "quatre-vingts"},
                        {81, "quatre-vingt-un"},
                        {90, "quatre-vingt-dix"},
                        {91, "quatre-vingt-onze"},
                        {100, "cent"},
                        {101, "cent un"},
                        {200, "deux cents"},
                        {201, "deux cent un"},
                        {1000, "mille"},
                        {1001, "mille un"},
                        {2000, "deux mille"},
                        {80000, "quatre-vingt mille"},
                        {200000, "deux cent mille"},
                        {1000000, "un million"},
                        {80000000, "quatre-vingts millions"},
                        {2000000000, "deux milliards"},
                        {-81, "moins quatre-vingt-un"},
                        {-999999, "moins neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
                    });
}

TEST(NumberWords, German) {
  ExpectWords("de", {
                        {0, "null"},
                        {1, "eins"},
                        {12, "zwölf"},
                        {17, "siebzehn"},
                        {21, "einundzwanzig"},
                        {30, "dreißig"},
                        {99, "neunundneunzig"},
                        {100, "hundert"},
                        {101, "hunderteins"},
                        {121, "hunderteinundzwanzig"},
                        {1000, "tausend"},
                        {1001, "tausendeins"},
                        {1100, "tausendeinhundert"},
                        {21000, "einundzwanzigtausend"},
                        {999999, "neunhundertneunundneunzigtausendneunhundertneunundneunzig"},
                        {1000000, "eine Million"},
                        {1000100, "eine Million einhundert"},
                        {2300000, "zwei Millionen dreihunderttausend"},
                        {101000000, "hunderteine Millionen"},
                        {1000000000, "eine Milliarde"},
                        {-1, "minus eins"},
                        {-21, "minus einundzwanzig"},
                    });
}

TEST(NumberWords, BrazilianPortuguese) {
  ExpectWords("pt-BR", {
                           {0, "zero"},
                           {1, "um"},
                           {14, "quatorze"},
                           {16, "dezesseis"},
                           {21, "vinte e um"},
                           {100, "cem"},
                           {101, "cento e um"},
                           {200, "duzentos"},
                           {345, "trezentos e quarenta e cinco"},
                           {1000, "mil"},
                           {1005, "mil e cinco"},
                           {1200, "mil e duzentos"},
                           {1230, "mil duzentos e trinta"},
                           {2000, "dois mil"},
                           {2005, "dois mil e cinco"},
                           {100100, "cem mil e cem"},
                           {1000000, "um milhão"},
                           {2000000, "dois milhões"},
                           {1000000000, "um bilhão"},
                           {-1005, "menos mil e cinco"},
                       });
}

TEST(NumberWords, PolishWithItsThreeForms) {
  ExpectWords("pl", {
                        {0, "zero"},
                        {1, "jeden"},
                        {2, "dwa"},
                        {5, "pięć"},
                        {12, "dwanaście"},
                        {22, "dwadzieścia dwa"},
                        {100, "sto"},
                        {200, "dwieście"},
                        {567, "pięćset sześćdziesiąt siedem"},
                        {1000, "tysiąc"},
                        {1001, "tysiąc jeden"},
                        {2000, "dwa tysiące"},
                        {5000, "pięć tysięcy"},
                        {12000, "dwanaście tysięcy"},
                        {22000, "dwadzieścia dwa tysiące"},
                        {25000, "dwadzieścia pięć tysięcy"},
                        {104000, "sto cztery tysiące"},
                        {112000, "sto dwanaście tysięcy"},
                        {1000000, "milion"},
                        {3000000, "trzy miliony"},
                        {5000000, "pięć milionów"},
                        {2000000000, "dwa miliardy"},
                        {-200, "minus dwieście"},
                    });
}

// Tags come as the system writes them; a language without words of its own reads English, and a
// number past what the words cover keeps its digits (the voice reads those) after the minus word.
TEST(NumberWords, TagsAndTheEdges) {
  const struct {
    const char* language;
    int64_t number;
    const char* words;
  } cases[] = {
      {"pt", 21, "vinte e um"},
      {"pl_PL", 2000, "dwa tysiące"},
      {"fr-CA", 71, "soixante et onze"},
      {"de-AT", 21, "einundzwanzig"},
      {"en", 1005, "one thousand and five"},
      {"it", 21, "twenty-one"},
      {"", -3, "minus three"},
      {"es", 999999999999,
       "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
       "noventa y nueve mil novecientos noventa y nueve"},
      {"es", 1000000000000, "1000000000000"},
      {"pl", std::numeric_limits<int64_t>::min(), "minus 9223372036854775808"},
      {"fr", -1000000000000, "moins 1000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberWords(c.number, c.language), c.words) << c.language << " " << c.number;
}

}  // namespace
}  // namespace sv
