#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AssetFiles.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

// The build compiles po/ beside the executables (assets/lang/); every language loads from there.
TEST(LanguageFiles, EveryBuiltLanguageLoadsFromTheAssets) {
  for (const std::string& tag : AvailableLanguages()) {
    DebugLog::Capture log;
    const uint32_t before = TextsVersion();
    EXPECT_TRUE(UseLanguage(tag)) << tag;
    EXPECT_EQ(CurrentLanguage(), tag) << log.text();
    if (tag != "en") {
      EXPECT_NE(TextsVersion(), before) << tag;
    }
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
  }
  UseLanguage("en");
}

TEST(AssetFiles, AMissingFileOrAPathOutOfTheAssetsArrivesAsNothingWithItsReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"lang/xx.texts", "is in none of the assets folders"},
      {"../CMakeCache.txt", "is not a path under the assets"},
      {"/etc/passwd", "is not a path under the assets"},
      {"", "is not a path under the assets"},
  };
  for (const auto& [path, reason] : cases) {
    bool called = false;
    FetchAssetFile(path, [&](std::optional<std::string> bytes, const std::string& problem) {
      called = true;
      EXPECT_FALSE(bytes) << path;
      EXPECT_NE(problem.find(reason), std::string::npos) << path << ": " << problem;
    });
    EXPECT_TRUE(called) << path;  // natively at once
  }
  bool found = false;
  FetchAssetFile("lang/pl.texts", [&](std::optional<std::string> bytes, const std::string&) {
    found = bytes && bytes->rfind("SVTX", 0) == 0;
  });
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace sv
