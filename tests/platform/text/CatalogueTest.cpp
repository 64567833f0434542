#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/DebugLog.h"
#include "platform/text/Catalogue.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

// tests/platform/text/fixture.po, compiled at build time by the real tool: Polish's rule.
std::string FixtureBytes() {
  std::ifstream in(SV_TEXTS_FIXTURE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UseLanguage("en")); }
  void TearDown() override { UseLanguage("en"); }
};

TEST(TextKey, IsFnv1aOfContextAndEnglish) {
  EXPECT_EQ(TextKey("", "a"), 0xaf63dc4c8601ec8cull);  // FNV-1a's published value
  EXPECT_NE(TextKey("a button", "Back"), TextKey("a direction", "Back"));
  EXPECT_NE(TextKey("", "Back"), TextKey("a button", "Back"));
}

TEST_F(CatalogueTest, LooksUpWithAndWithoutContextAndInEachPluralForm) {
  const uint32_t before = TextsVersion();
  ASSERT_TRUE(UseCatalogue("pl", FixtureBytes()));
  EXPECT_NE(TextsVersion(), before);
  EXPECT_EQ(CurrentLanguage(), "pl");

  EXPECT_EQ(Tr("Play"), "Graj");
  EXPECT_EQ(TrC("a button", "Back"), "Wróć");
  EXPECT_EQ(TrC("a direction", "Back"), "Do tyłu");
  EXPECT_EQ(Tr("Back"), "Back");  // the bare English is a different entry, not translated here
  const std::vector<std::pair<int64_t, const char*>> coins = {
      {1, "{1} moneta"}, {2, "{1} monety"}, {5, "{1} monet"}, {12, "{1} monet"}, {22, "{1} monety"},
      {0, "{1} monet"},  {-3, "{1} monety"},  // a debt takes its size's form
  };
  for (const auto& [count, expected] : coins) EXPECT_EQ(TrN("{1} coin", "{1} coins", count), expected) << count;
  EXPECT_EQ(TrCN("in a shop", "{1} house", "{1} houses", 4), "{1} domy");
  EXPECT_EQ(TrN("{1} house", "{1} houses", 4), "{1} houses");  // without its context: not found
}

TEST_F(CatalogueTest, WhatTheCatalogueLacksComesBackInEnglish) {
  ASSERT_TRUE(UseCatalogue("pl", FixtureBytes()));
  EXPECT_EQ(Tr("Later"), "Later");              // left untranslated
  EXPECT_EQ(Tr("Never written"), "Never written");  // not in the catalogue at all
  // A plural left half done is left out whole, so no count mixes two languages.
  EXPECT_EQ(TrN("{1} tree", "{1} trees", 1), "{1} tree");
  EXPECT_EQ(TrN("{1} tree", "{1} trees", 3), "{1} trees");
  EXPECT_EQ(TrN("{1} apple", "{1} apples", 1), "{1} apple");
  EXPECT_EQ(TrN("{1} apple", "{1} apples", 0), "{1} apples");

  const uint32_t before = TextsVersion();
  ASSERT_TRUE(UseLanguage("en"));
  EXPECT_NE(TextsVersion(), before);
  EXPECT_EQ(Tr("Play"), "Play");
  EXPECT_EQ(CurrentLanguage(), "en");
}

TEST_F(CatalogueTest, ADamagedTableIsRefusedWithALineAndTheTextsStay) {
  const std::string good = FixtureBytes();
  ASSERT_TRUE(UseCatalogue("pl", good));
  std::vector<std::pair<std::string, std::string>> damaged;
  for (size_t length = 0; length < good.size(); ++length)
    damaged.emplace_back("cut to " + std::to_string(length), good.substr(0, length));
  auto patched = [&](size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  damaged.emplace_back("another format", patched(4, 2));
  damaged.emplace_back("no plural forms", patched(6, 0));
  damaged.emplace_back("an unreadable rule", patched(20, '$'));
  damaged.emplace_back("one byte more", good + "x");
  // The first entry's offset far past the texts; its key made larger than the next one's.
  const size_t entries = 20 + static_cast<unsigned char>(good[8]);
  damaged.emplace_back("an entry outside", patched(entries + 8 + 3, '\x7f'));
  damaged.emplace_back("entries out of order", patched(entries + 7, '\xff'));

  for (const auto& [what, bytes] : damaged) {
    DebugLog::Capture log;
    EXPECT_FALSE(UseCatalogue("de", bytes)) << what;
    EXPECT_EQ(log.count("catalogue of \"de\" is damaged"), 1u) << what << "\n" << log.text();
    EXPECT_EQ(CurrentLanguage(), "pl") << what;
    EXPECT_EQ(Tr("Play"), "Graj") << what;
  }
}

TEST_F(CatalogueTest, ALanguageWithoutACatalogueIsRefusedWithALine) {
  DebugLog::Capture log;
  EXPECT_FALSE(UseLanguage("xx"));
  EXPECT_FALSE(UseLanguage(""));
  EXPECT_EQ(log.count("no catalogue for the language"), 2u) << log.text();
  EXPECT_EQ(CurrentLanguage(), "en");
}

TEST(AvailableLanguages, AreEnglishThenEveryCompiledCatalogue) {
  EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"en", "es", "fr", "de", "pt-BR", "pl"}));
}

TEST(TextTransform, ComesAfterTheCatalogueAndChangesTheVersion) {
  ASSERT_TRUE(UseCatalogue("pl", FixtureBytes()));
  const uint32_t before = TextsVersion();
  TransformTextsForTests([](std::string_view text) { return "[" + std::string(text) + "]"; });
  EXPECT_NE(TextsVersion(), before);
  EXPECT_EQ(Tr("Play"), "[Graj]");
  EXPECT_EQ(Tr("Later"), "[Later]");
  TransformTextsForTests(nullptr);
  EXPECT_EQ(Tr("Play"), "Graj");
  UseLanguage("en");
}

}  // namespace
}  // namespace sv
