#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Translations.h"

namespace sv {
namespace {

TEST(PickLanguage, TakesTheFirstPreferenceServedMatchingRegionsWhenOffered) {
  const std::vector<std::string> game = {"en", "es", "fr", "de", "pt-BR", "pl"};
  const std::vector<std::string> withPortugal = {"en", "pt-BR", "pt-PT", "pt"};
  struct Case {
    std::vector<std::string> preferences;
    std::vector<std::string> offered;
    const char* picked;
  };
  const std::vector<Case> cases = {
      {{"pl_PL.UTF-8"}, game, "pl"},           // a POSIX locale name
      {{"de_AT@euro"}, game, "de"},            // a region not offered is dropped, the modifier too
      {{"pt_BR.utf8"}, game, "pt-BR"},
      {{"pt_PT"}, game, "pt-BR"},              // the only Portuguese there is
      {{"pt-PT"}, withPortugal, "pt-PT"},      // the region asked for, when offered
      {{"pt"}, withPortugal, "pt"},            // no region: the plain language first
      {{"pt-AO"}, withPortugal, "pt"},
      {{"fr-CA", "de"}, game, "fr"},           // BCP 47 tags, most wanted first
      {{"ja-JP", "es-MX"}, game, "es"},        // an unserved preference is skipped
      {{"C", "POSIX", "", "C.UTF-8", "fr_FR"}, game, "fr"},  // names that say no language
      {{"ES-es"}, game, "es"},                 // any case
      {{"zh-Hant-TW"}, {"en", "zh-TW"}, "zh-TW"},  // a script between language and region
      {{"ja_JP", "ko"}, game, "en"},           // nothing served: the fallback
      {{}, game, "en"},
      {{"de"}, {}, "en"},
      {{"x"}, game, "en"},                     // not a language at all
  };
  for (const Case& c : cases) {
    std::string asked;
    for (const std::string& p : c.preferences) asked += "\"" + p + "\" ";
    EXPECT_EQ(PickLanguage(c.preferences, c.offered), c.picked) << asked;
  }
  EXPECT_EQ(PickLanguage({"ja"}, game, "de"), "de");
}

}  // namespace
}  // namespace sv
