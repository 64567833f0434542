/*
 * Two captures overlap here, and each collects the lines logged during its own lifetime, so the
 * inner one takes nothing away from the outer.
 */
#include <gtest/gtest.h>

#include "platform/services/DebugLog.h"

namespace sv {
namespace {

TEST(DebugLog, CapturesCollectPrefixedSingleLinesWhileAlive) {
  DebugLog::Log("before any capture");
  DebugLog::Capture outer;
  DebugLog::Log("plain");
  {
    DebugLog::Capture inner;
    DebugLog::Warn("key \"a\nb\" is odd");  // a key with a line break must not split the line
    DebugLog::Error("broken");
    EXPECT_EQ(inner.lines(),
              (std::vector<std::string>{"[sumville warn] key \"a b\" is odd", "[sumville error] broken"}));
  }
  DebugLog::Log("after the inner one");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"[sumville] plain", "[sumville warn] key \"a b\" is odd",
                                                     "[sumville error] broken", "[sumville] after the inner one"}));
  EXPECT_EQ(outer.count("broken"), 1u);
  // The outer capture begins recording at its construction, so the line logged just before it must
  // not turn up.
  EXPECT_EQ(outer.count("before any capture"), 0u);
}

}  // namespace
}  // namespace sv
