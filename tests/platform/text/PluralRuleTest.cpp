#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/PluralRule.h"

namespace sv {
namespace {

struct RuleCase {
  const char* language;
  const char* expression;
  std::vector<std::pair<uint64_t, uint64_t>> formOf;  // n -> the form it takes
};

// Each catalogue's own rule, as its header writes it, against its grammar.
TEST(PluralRule, EachLanguagesRulePicksItsForms) {
  const char* twoForms = "(n != 1)";
  const std::vector<std::pair<uint64_t, uint64_t>> oneElseMany{{0, 1}, {1, 0}, {2, 1}, {5, 1}, {21, 1}, {100, 1}};
  const std::vector<RuleCase> cases = {
      {"es", twoForms, oneElseMany},
      {"de", twoForms, oneElseMany},
      {"pt_BR", twoForms, oneElseMany},
      // French counts zero as singular ("0 pièce") and 1.5 would be too.
      {"fr", "(n > 1)", {{0, 0}, {1, 0}, {2, 1}, {5, 1}, {21, 1}, {100, 1}}},
      // Polish: 1 moneta, 2-4 monety (but 12-14 monet), 5+ monet, 22 monety, 0 monet.
      {"pl",
       "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {25, 2}, {104, 1}, {112, 2}, {0, 2}, {114, 2}, {1002, 1}}},
  };
  for (const RuleCase& rule : cases) {
    std::string error;
    const auto parsed = PluralRule::Parse(rule.expression, &error);
    ASSERT_TRUE(parsed) << rule.language << ": " << error;
    for (const auto& [n, form] : rule.formOf) EXPECT_EQ(parsed->formFor(n), form) << rule.language << " n=" << n;
  }
}

TEST(PluralRule, ReadsCsPrecedenceAndEveryOperator) {
  const std::vector<std::tuple<const char*, uint64_t, uint64_t>> cases = {
      {"1 + 2 * 3", 0, 7},         {"(1 + 2) * 3", 0, 9},     {"10 - 4 - 3", 0, 3},
      {"17 / 5 % 2", 0, 1},        {"!n", 0, 1},              {"!n", 3, 0},
      {"n <= 2 && n >= 2", 2, 1},  {"n < 2 || n > 4", 3, 0},  {"n == 3 ? 7 : n != 4 ? 8 : 9", 4, 9},
      {"n == 3 ? 7 : n != 4 ? 8 : 9", 5, 8}, {"0 || 1 && 0", 0, 0}, {"n / 0 + n % 0", 9, 0},  // no fault on zero
      {"-1 + 2", 0, 1},            {"n>1", 2, 1},  // no spaces at all
  };
  for (const auto& [expression, n, expected] : cases) {
    std::string error;
    const auto rule = PluralRule::Parse(expression, &error);
    ASSERT_TRUE(rule) << expression << ": " << error;
    EXPECT_EQ(rule->formFor(n), expected) << expression << " n=" << n;
  }
}

TEST(PluralRule, RefusesWhatIsNotTheSubset) {
  std::string deep(200, '(');
  deep += "n" + std::string(200, ')');
  std::string long_chain = "n";
  for (int i = 0; i < 400; ++i) long_chain += "+n";
  for (const std::string& bad : std::vector<std::string>{"", "n +", "(n", "n ? 1", "x", "n = 1", "n & 1",
                                                         "n != 1;", "1 2", "99999999999999", deep, long_chain}) {
    std::string error;
    EXPECT_FALSE(PluralRule::Parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace sv
