#include "platform/gfx/LanguageLetters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/InterfaceFont.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"

namespace sv::gfx {
namespace {

std::string LanguageFontFile(const std::string& tag) {
  std::ifstream file(std::string(SV_LANGUAGE_FONTS_DIR) + "/" + tag + ".font", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The page's fetch: each file arrives when the test says, as the browser's event loop would
// deliver it, or at once when `atOnce` (a file the service worker had kept).
struct PageFetch {
  bool atOnce = false;
  std::map<std::string, AssetFileArrived> pending;
  std::vector<std::string> asked;

  LanguageLetters::Fetch fetch() {
    return [this](const std::string& path, AssetFileArrived arrived) {
      asked.push_back(path);
      if (atOnce)
        Deliver(path, arrived);
      else
        pending[path] = std::move(arrived);
    };
  }
  static void Deliver(const std::string& path, const AssetFileArrived& arrived) {
    const std::string tag = path.substr(5, path.size() - 5 - 5);  // "lang/<tag>.font"
    std::string bytes = LanguageFontFile(tag);
    if (bytes.empty())
      arrived(std::nullopt, "not on the site");
    else
      arrived(std::move(bytes), "");
  }
  void arrive(const std::string& path) {
    ASSERT_TRUE(pending.count(path)) << path << " was not asked for";
    AssetFileArrived arrived = std::move(pending[path]);
    pending.erase(path);
    Deliver(path, arrived);
  }
};

// A base-only font as the page starts with, the letters installed as the texts' fetch.
class LanguageLettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseLanguage("en"));
    ASSERT_TRUE(font.load(InterfaceFont::FindFontFile(), InterfaceFont::Characters::Base));
    letters.addTo([this](const std::vector<unsigned char>& bytes) { return font.addExtraGlyphs(bytes); });
    FetchLettersWith(letters.fetcher());
  }
  void TearDown() override {
    FetchLettersWith(nullptr);
    UseLanguage("en");
  }

  PageFetch page;
  LanguageLetters letters{page.fetch()};
  InterfaceFont font;
};

// The catalogue is in (natively at once) but its letters are not: the texts stay as they were
// until the letters are in the font, so no frame draws Polish in '?' boxes.
TEST_F(LanguageLettersTest, ALanguagesTextsWaitForItsLetters) {
  EXPECT_TRUE(UseLanguage("pl"));
  EXPECT_EQ(page.asked, std::vector<std::string>{"lang/pl.font"});
  EXPECT_EQ(CurrentLanguage(), "en") << "the texts went ahead of their letters";
  EXPECT_EQ(font.glyph(U'ł'), nullptr);

  page.arrive("lang/pl.font");
  EXPECT_EQ(CurrentLanguage(), "pl");
  ASSERT_NE(font.glyph(U'ł'), nullptr);
  EXPECT_TRUE(font.glyph(U'Ż')->hasCell);
  EXPECT_EQ(letters.languages(), std::vector<std::string>{"pl"});
}

TEST_F(LanguageLettersTest, LettersAlreadyKeptOrNotNeededAreNotFetchedAgain) {
  page.atOnce = true;
  ASSERT_TRUE(UseLanguage("de"));
  EXPECT_EQ(CurrentLanguage(), "de");
  ASSERT_TRUE(UseLanguage("en"));
  ASSERT_TRUE(UseLanguage("de"));
  EXPECT_EQ(CurrentLanguage(), "de");
  EXPECT_EQ(page.asked, std::vector<std::string>{"lang/de.font"}) << "English needs none, German's is kept";
}

// A parent tapping one language, then another, before the first one's letters came: the last
// one chosen is the one the texts end in, whichever file arrives first.
TEST_F(LanguageLettersTest, TheLastLanguageChosenWinsWhateverArrivesFirst) {
  ASSERT_TRUE(UseLanguage("pl"));
  ASSERT_TRUE(UseLanguage("fr"));
  page.arrive("lang/fr.font");
  EXPECT_EQ(CurrentLanguage(), "fr");
  page.arrive("lang/pl.font");
  EXPECT_EQ(CurrentLanguage(), "fr") << "a late Polish file took the texts back";
  EXPECT_NE(font.glyph(U'ł'), nullptr) << "the letters are kept all the same";
  EXPECT_NE(font.glyph(U'œ'), nullptr);
}

// A font made later (after the browser gave a lost WebGL context back) takes every language's
// letters kept so far; the one it replaced is let go.
TEST_F(LanguageLettersTest, AFontMadeLaterTakesEveryLetterKept) {
  page.atOnce = true;
  ASSERT_TRUE(UseLanguage("pl"));
  ASSERT_TRUE(UseLanguage("pt-BR"));
  InterfaceFont again;
  ASSERT_TRUE(again.load(InterfaceFont::FindFontFile(), InterfaceFont::Characters::Base));
  letters.addTo([&again](const std::vector<unsigned char>& bytes) { return again.addExtraGlyphs(bytes); });
  for (char32_t c : {U'ł', U'Ą', U'ã', U'Õ'}) EXPECT_NE(again.glyph(c), nullptr) << static_cast<unsigned>(c);
  const uint32_t version = font.atlasVersion();
  ASSERT_TRUE(UseLanguage("de"));
  EXPECT_EQ(font.atlasVersion(), version) << "letters went to the font let go";
  EXPECT_NE(again.glyph(U'ß'), nullptr);
}

// Letters that cannot be had leave the texts to go on with '?' for those letters: a child
// reads "Gra" with a box sooner than English.
TEST_F(LanguageLettersTest, AMissingLettersFileIsLoggedAndTheTextsGoOn) {
  LanguageLetters offline([](const std::string&, AssetFileArrived arrived) { arrived(std::nullopt, "offline"); });
  FetchLettersWith(offline.fetcher());
  DebugLog::Capture log;
  EXPECT_TRUE(UseLanguage("es"));
  EXPECT_EQ(CurrentLanguage(), "es");
  EXPECT_NE(log.text().find("the font file of \"es\" is missing: offline"), std::string::npos) << log.text();
  EXPECT_TRUE(offline.languages().empty());
}

}  // namespace
}  // namespace sv::gfx
