#include <gtest/gtest.h>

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
    if (tag != "en") EXPECT_NE(TextsVersion(), before) << tag;
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
  }
  UseLanguage("en");
}

}  // namespace
}  // namespace sv
