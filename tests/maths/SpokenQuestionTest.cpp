#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "maths/BookQuestionGenerator.h"
#include "maths/SpokenQuestion.h"
#include "platform/services/SharedRandom.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

TEST(SpokenQuestion, NumbersInWords) {
  const struct {
    int64_t number;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {7, "seven"},
      {13, "thirteen"},
      {20, "twenty"},
      {45, "forty-five"},
      {99, "ninety-nine"},
      {100, "one hundred"},
      {105, "one hundred and five"},
      {990, "nine hundred and ninety"},
      {1000, "one thousand"},
      {1005, "one thousand and five"},
      {7938, "seven thousand nine hundred and thirty-eight"},
      {20000, "twenty thousand"},
      {1000001, "one million and one"},
      {-12, "minus twelve"},
      {-891, "minus eight hundred and ninety-one"},
      {std::numeric_limits<int64_t>::min(),
       "minus nine quintillion two hundred and twenty-three quadrillion three hundred and seventy-two trillion "
       "thirty-six billion eight hundred and fifty-four million seven hundred and seventy-five thousand eight "
       "hundred and eight"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberWords(c.number), c.words) << c.number;
}

TEST(SpokenQuestion, QuestionsAreReadFromTheirStructure) {
  const struct {
    const char* shown;
    const char* spoken;
  } cases[] = {
      {"45 : 5 * 8 + 6", "forty-five divided by five, times eight plus six"},
      {"7 - 3 * 2", "seven minus three times two"},
      {"8 + 2 + 0", "eight plus two plus zero"},
      {"2 * 3 * 4", "two times three, times four"},
      {"64 - 9(2 + 4)", "sixty-four minus nine times bracket, two plus four, close bracket"},
      {"12 * 3(0 + 0)", "twelve times three, times bracket, zero plus zero, close bracket"},
      {"81 : 9( 4+5)", "eighty-one divided by nine, times bracket, four plus five, close bracket"},
      {"(1 + 2) * 3", "bracket, one plus two, close bracket times three"},
      // As the labels show them, in school signs.
      {"45 \xC3\xB7 5 \xC3\x97 (8 + 6)", "forty-five divided by five, times bracket, eight plus six, close bracket"},
      {"3 + 1 \xC3\x97 5", "three plus one times five"},
      // Not arithmetic: read as it stands.
      {"Push the stick to walk around.", "Push the stick to walk around."},
      {"3 +", "3 +"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SpokenQuestion(c.shown), c.spoken) << c.shown;
}

// Whatever the generators write, the voice reads words, never symbols or digits.
TEST(SpokenQuestion, EveryGeneratedBookQuestionBecomesWords) {
  SharedRandom::Seed(5);
  for (int i = 0; i < 400; ++i) {
    const BookQuestion question = i % 2 ? MakeFreshBookQuestion() : MakeReplacementBookQuestion();
    const std::string spoken = SpokenQuestion(question.text);
    EXPECT_TRUE(spoken.find_first_of("0123456789+*:/()") == std::string::npos && spoken.find(" - ") == std::string::npos)
        << question.text << " -> " << spoken;
  }
}

// The words a sum is read with in each language, as its catalogue gives them (context "spoken
// sum"). Where the language's catalogue loads (natively), the test reads them from it and checks
// they are these; where it cannot load at once (the web fetches it), it puts these in place.
struct SumWords {
  const char* language;
  const char* plus;
  const char* minus;
  const char* times;
  const char* divided;
  const char* bracket;
};

const SumWords kSumWords[] = {
    {"es", "{1} más {2}", "{1} menos {2}", "{1} por {2}", "{1} dividido entre {2}",
     "abre paréntesis, {1}, cierra paréntesis"},
    {"fr", "{1} plus {2}", "{1} moins {2}", "{1} fois {2}", "{1} divisé par {2}",
     "ouvre la parenthèse, {1}, ferme la parenthèse"},
    {"de", "{1} plus {2}", "{1} minus {2}", "{1} mal {2}", "{1} geteilt durch {2}", "Klammer auf, {1}, Klammer zu"},
    {"pt-BR", "{1} mais {2}", "{1} menos {2}", "{1} vezes {2}", "{1} dividido por {2}",
     "abre parênteses, {1}, fecha parênteses"},
    {"pl", "{1} dodać {2}", "{1} odjąć {2}", "{1} razy {2}", "{1} podzielić przez {2}",
     "otwieramy nawias, {1}, zamykamy nawias"},
};

const SumWords* g_sumWords = nullptr;

// Each English pattern of the "spoken sum" context, and where a language's words for it stand.
const struct {
  const char* english;
  const char* SumWords::*words;
} kSumPatterns[] = {
    {"{1} plus {2}", &SumWords::plus},
    {"{1} minus {2}", &SumWords::minus},
    {"{1} times {2}", &SumWords::times},
    {"{1} divided by {2}", &SumWords::divided},
    {"bracket, {1}, close bracket", &SumWords::bracket},
};

std::string InTheTestLanguage(std::string_view english) {
  if (g_sumWords)
    for (const auto& pattern : kSumPatterns)
      if (english == pattern.english) return g_sumWords->*pattern.words;
  return std::string(english);
}

class SpokenInEachLanguage : public ::testing::Test {
 protected:
  void speak(const char* language) {
    g_sumWords = nullptr;
    for (const SumWords& words : kSumWords)
      if (std::strcmp(words.language, language) == 0) g_sumWords = &words;
    TransformTextsForTests(nullptr);
    if (UseLanguage(language) && CurrentLanguage() == language) {
      if (g_sumWords) {
        for (const auto& pattern : kSumPatterns)
          EXPECT_EQ(TrC("spoken sum", pattern.english), g_sumWords->*pattern.words) << language;
      }
      g_sumWords = nullptr;
      return;
    }
    UseLanguage("en");
    TransformTextsForTests(&InTheTestLanguage);
  }
  void TearDown() override {
    TransformTextsForTests(nullptr);
    UseLanguage("en");
    g_sumWords = nullptr;
  }
};

// Thirty questions, as the generators write them and as the labels show them (× ÷ and the
// dot), each read in the six languages. The awkward numbers of each are among them: fr 71, 80,
// 91, 200, 201; de 21, 101, 1001; pl 2, 5, 12, 22, 1000, 2000, 5000, 200; es 21, 100, 101, 500;
// pt-BR 100, 101, 200, 1005; and negatives, brackets, and a division followed by a times.
TEST_F(SpokenInEachLanguage, ThirtyQuestionsReadAsTeachersReadThem) {
  const struct {
    const char* shown;
    const char* en;
    const char* es;
    const char* fr;
    const char* de;
    const char* pt;
    const char* pl;
  } cases[] = {
      {"0 + 7", "zero plus seven", "cero más siete", "zéro plus sept", "null plus sieben", "zero mais sete",
       "zero dodać siedem"},
      {"13 - 6", "thirteen minus six", "trece menos seis", "treize moins six", "dreizehn minus sechs",
       "treze menos seis", "trzynaście odjąć sześć"},
      {"15 + 16", "fifteen plus sixteen", "quince más dieciséis", "quinze plus seize", "fünfzehn plus sechzehn",
       "quinze mais dezesseis", "piętnaście dodać szesnaście"},
      {"21 + 17", "twenty-one plus seventeen", "veintiuno más diecisiete", "vingt et un plus dix-sept",
       "einundzwanzig plus siebzehn", "vinte e um mais dezessete", "dwadzieścia jeden dodać siedemnaście"},
      {"71 + 80", "seventy-one plus eighty", "setenta y uno más ochenta", "soixante et onze plus quatre-vingts",
       "einundsiebzig plus achtzig", "setenta e um mais oitenta", "siedemdziesiąt jeden dodać osiemdziesiąt"},
      {"91 - 12", "ninety-one minus twelve", "noventa y uno menos doce", "quatre-vingt-onze moins douze",
       "einundneunzig minus zwölf", "noventa e um menos doze", "dziewięćdziesiąt jeden odjąć dwanaście"},
      {"200 - 100", "two hundred minus one hundred", "doscientos menos cien", "deux cents moins cent",
       "zweihundert minus hundert", "duzentos menos cem", "dwieście odjąć sto"},
      {"201 + 101", "two hundred and one plus one hundred and one", "doscientos uno más ciento uno",
       "deux cent un plus cent un", "zweihunderteins plus hunderteins", "duzentos e um mais cento e um",
       "dwieście jeden dodać sto jeden"},
      {"500 : 5", "five hundred divided by five", "quinientos dividido entre cinco", "cinq cents divisé par cinq",
       "fünfhundert geteilt durch fünf", "quinhentos dividido por cinco", "pięćset podzielić przez pięć"},
      {"1000 - 1", "one thousand minus one", "mil menos uno", "mille moins un", "tausend minus eins", "mil menos um",
       "tysiąc odjąć jeden"},
      {"2000 + 5000", "two thousand plus five thousand", "dos mil más cinco mil", "deux mille plus cinq mille",
       "zweitausend plus fünftausend", "dois mil mais cinco mil", "dwa tysiące dodać pięć tysięcy"},
      {"1005 - 22", "one thousand and five minus twenty-two", "mil cinco menos veintidós", "mille cinq moins vingt-deux",
       "tausendfünf minus zweiundzwanzig", "mil e cinco menos vinte e dois", "tysiąc pięć odjąć dwadzieścia dwa"},
      {"1001 : 7", "one thousand and one divided by seven", "mil uno dividido entre siete", "mille un divisé par sept",
       "tausendeins geteilt durch sieben", "mil e um dividido por sete", "tysiąc jeden podzielić przez siedem"},
      {"45 : 5 * 8 + 6", "forty-five divided by five, times eight plus six",
       "cuarenta y cinco dividido entre cinco, por ocho más seis", "quarante-cinq divisé par cinq, fois huit plus six",
       "fünfundvierzig geteilt durch fünf, mal acht plus sechs",
       "quarenta e cinco dividido por cinco, vezes oito mais seis",
       "czterdzieści pięć podzielić przez pięć, razy osiem dodać sześć"},
      {"45 \xC3\xB7 5 \xC3\x97 (8 + 6)", "forty-five divided by five, times bracket, eight plus six, close bracket",
       "cuarenta y cinco dividido entre cinco, por abre paréntesis, ocho más seis, cierra paréntesis",
       "quarante-cinq divisé par cinq, fois ouvre la parenthèse, huit plus six, ferme la parenthèse",
       "fünfundvierzig geteilt durch fünf, mal Klammer auf, acht plus sechs, Klammer zu",
       "quarenta e cinco dividido por cinco, vezes abre parênteses, oito mais seis, fecha parênteses",
       "czterdzieści pięć podzielić przez pięć, razy otwieramy nawias, osiem dodać sześć, zamykamy nawias"},
      {"64 - 9(2 + 4)", "sixty-four minus nine times bracket, two plus four, close bracket",
       "sesenta y cuatro menos nueve por abre paréntesis, dos más cuatro, cierra paréntesis",
       "soixante-quatre moins neuf fois ouvre la parenthèse, deux plus quatre, ferme la parenthèse",
       "vierundsechzig minus neun mal Klammer auf, zwei plus vier, Klammer zu",
       "sessenta e quatro menos nove vezes abre parênteses, dois mais quatro, fecha parênteses",
       "sześćdziesiąt cztery odjąć dziewięć razy otwieramy nawias, dwa dodać cztery, zamykamy nawias"},
      {"(30 + 12) \xC2\xB7 2", "bracket, thirty plus twelve, close bracket times two",
       "abre paréntesis, treinta más doce, cierra paréntesis por dos",
       "ouvre la parenthèse, trente plus douze, ferme la parenthèse fois deux",
       "Klammer auf, dreißig plus zwölf, Klammer zu mal zwei", "abre parênteses, trinta mais doze, fecha parênteses vezes dois",
       "otwieramy nawias, trzydzieści dodać dwanaście, zamykamy nawias razy dwa"},
      {"-3 + 9", "minus three plus nine", "menos tres más nueve", "moins trois plus neuf", "minus drei plus neun",
       "menos três mais nove", "minus trzy dodać dziewięć"},
      {"12 - (-40)", "twelve minus minus forty", "doce menos menos cuarenta", "douze moins moins quarante",
       "zwölf minus minus vierzig", "doze menos menos quarenta", "dwanaście odjąć minus czterdzieści"},
      {"99 * 11", "ninety-nine times eleven", "noventa y nueve por once", "quatre-vingt-dix-neuf fois onze",
       "neunundneunzig mal elf", "noventa e nove vezes onze", "dziewięćdziesiąt dziewięć razy jedenaście"},
      {"81 : 9 \xC2\xB7 3", "eighty-one divided by nine, times three", "ochenta y uno dividido entre nueve, por tres",
       "quatre-vingt-un divisé par neuf, fois trois", "einundachtzig geteilt durch neun, mal drei",
       "oitenta e um dividido por nove, vezes três", "osiemdziesiąt jeden podzielić przez dziewięć, razy trzy"},
      {"2 * 3 * 4", "two times three, times four", "dos por tres, por cuatro", "deux fois trois, fois quatre",
       "zwei mal drei, mal vier", "dois vezes três, vezes quatro", "dwa razy trzy, razy cztery"},
      {"19 + 14", "nineteen plus fourteen", "diecinueve más catorce", "dix-neuf plus quatorze", "neunzehn plus vierzehn",
       "dezenove mais quatorze", "dziewiętnaście dodać czternaście"},
      {"60 + 70", "sixty plus seventy", "sesenta más setenta", "soixante plus soixante-dix", "sechzig plus siebzig",
       "sessenta mais setenta", "sześćdziesiąt dodać siedemdziesiąt"},
      {"555 - 333", "five hundred and fifty-five minus three hundred and thirty-three",
       "quinientos cincuenta y cinco menos trescientos treinta y tres", "cinq cent cinquante-cinq moins trois cent trente-trois",
       "fünfhundertfünfundfünfzig minus dreihundertdreiunddreißig",
       "quinhentos e cinquenta e cinco menos trezentos e trinta e três",
       "pięćset pięćdziesiąt pięć odjąć trzysta trzydzieści trzy"},
      {"12000 + 2", "twelve thousand plus two", "doce mil más dos", "douze mille plus deux", "zwölftausend plus zwei",
       "doze mil mais dois", "dwanaście tysięcy dodać dwa"},
      {"999 + 1", "nine hundred and ninety-nine plus one", "novecientos noventa y nueve más uno",
       "neuf cent quatre-vingt-dix-neuf plus un", "neunhundertneunundneunzig plus eins",
       "novecentos e noventa e nove mais um", "dziewięćset dziewięćdziesiąt dziewięć dodać jeden"},
      {"100000 : 4", "one hundred thousand divided by four", "cien mil dividido entre cuatro", "cent mille divisé par quatre",
       "hunderttausend geteilt durch vier", "cem mil dividido por quatro", "sto tysięcy podzielić przez cztery"},
      {"31 + 41", "thirty-one plus forty-one", "treinta y uno más cuarenta y uno", "trente et un plus quarante et un",
       "einunddreißig plus einundvierzig", "trinta e um mais quarenta e um", "trzydzieści jeden dodać czterdzieści jeden"},
      {"1990 + 2024", "one thousand nine hundred and ninety plus two thousand and twenty-four",
       "mil novecientos noventa más dos mil veinticuatro", "mille neuf cent quatre-vingt-dix plus deux mille vingt-quatre",
       "tausendneunhundertneunzig plus zweitausendvierundzwanzig", "mil novecentos e noventa mais dois mil e vinte e quatro",
       "tysiąc dziewięćset dziewięćdziesiąt dodać dwa tysiące dwadzieścia cztery"},
  };
  for (const auto& c : cases) {
    const std::pair<const char*, const char*> said[] = {{"en", c.en}, {"es", c.es}, {"fr", c.fr},
                                                        {"de", c.de}, {"pt-BR", c.pt}, {"pl", c.pl}};
    for (const auto& [language, words] : said) {
      speak(language);
      EXPECT_EQ(SpokenQuestion(c.shown, language), words) << language << ": " << c.shown;
    }
  }
}

// "See how" says its sums with the same words, and its answers may be negative.
TEST_F(SpokenInEachLanguage, SeeHowSaysItsSumsInTheLanguage) {
  speak("pl");
  EXPECT_EQ(SaidOperation('-', NumberWords(7, "pl"), NumberWords(9, "pl")), "siedem odjąć dziewięć");
  EXPECT_EQ(SaidOperation(':', NumberWords(-12, "pl"), NumberWords(2000, "pl")), "minus dwanaście podzielić przez dwa tysiące");
  speak("de");
  EXPECT_EQ(SaidOperation('*', NumberWords(1, "de"), NumberWords(101, "de")), "eins mal hunderteins");
}

}  // namespace
}  // namespace sv
