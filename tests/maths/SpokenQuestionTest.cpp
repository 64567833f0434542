#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "maths/BookQuestionGenerator.h"
#include "maths/SpokenQuestion.h"
#include "platform/services/SharedRandom.h"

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

}  // namespace
}  // namespace sv
