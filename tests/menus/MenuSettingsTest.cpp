#include <gtest/gtest.h>

#include "menus/ScopedVariable.h"
#include "platform/services/ExternalLink.h"
#include "platform/services/Settings.h"

namespace sv {
namespace {

using testing::ScopedVariable;

TEST(MenuSettings, EnvironmentOverridesTheDefault) {
  EXPECT_EQ(Settings::VariableFor("app_id"), "SUMVILLE_APP_ID");
  EXPECT_EQ(Settings::VariableFor("ad-unit.gift"), "SUMVILLE_AD_UNIT_GIFT");
  {
    ScopedVariable unset("SUMVILLE_APP_ID", nullptr);
    EXPECT_EQ(settings::ApplicationId(), "com.sumville.mathtown");
  }
  {
    ScopedVariable empty("SUMVILLE_APP_ID", "");
    EXPECT_EQ(settings::ApplicationId(), "com.sumville.mathtown") << "an empty variable counts as unset";
  }
  ScopedVariable set("SUMVILLE_APP_ID", "org.example.sums");
  EXPECT_EQ(settings::ApplicationId(), "org.example.sums");
}

TEST(MenuSettings, ApplicationIdMustBeAPackageName) {
  for (const char* good : {"com.sumville.mathtown", "a.b", "Com.Sum_Ville.v2", "org.example_1.x9"})
    EXPECT_TRUE(settings::IsValidApplicationId(good)) << good;
  for (const char* bad : {"", "sumville", ".com.sumville", "com.sumville.", "com..sumville", "com.1sumville",
                          "_com.sumville", "com.sum ville", "com.sumville;ls", "com.sumville&id=x", "com/sumville",
                          "com.sumville\n", "com.süm"})
    EXPECT_FALSE(settings::IsValidApplicationId(bad)) << bad;
}

TEST(MenuSettings, OnlyLinksWithASchemeAndNoControlCharactersMayBeOpened) {
  for (const char* good : {"market://details?id=com.sumville.mathtown", "https://example.org/a b", "x-y.z+w:rest"})
    EXPECT_EQ(LinkProblem(good), "") << good;
  for (const char* bad : {"", "--help", "-e", "/etc/passwd", "details?id=x", "://x", "1http://x", "market://x\ny",
                          "https://x\r", "market"})
    EXPECT_NE(LinkProblem(bad), "") << bad;
  EXPECT_NE(LinkProblem(std::string_view("https://x\0y", 11)), "");
}

}  // namespace
}  // namespace sv
