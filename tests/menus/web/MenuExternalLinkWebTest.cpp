// The browser's link opener, run under node: there is no window to open links in.
#include <gtest/gtest.h>

#include "platform/services/DebugLog.h"
#include "platform/services/ExternalLink.h"

namespace sv {
namespace {

TEST(MenuExternalLinkWeb, WithoutABrowserWindowItLogsAndFails) {
  DebugLog::Capture log;
  EXPECT_FALSE(OpenExternalLink("market://details?id=com.sumville.mathtown"));
  EXPECT_EQ(log.count("no browser window"), 1u) << log.text();
  EXPECT_FALSE(OpenExternalLink("--help"));
  EXPECT_EQ(log.count("does not start with a scheme"), 1u) << log.text();
}

}  // namespace
}  // namespace sv
