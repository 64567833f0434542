#include <gtest/gtest.h>

#include <memory>

#include "platform/services/DebugLog.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/Preferences.h"
#include "platform/services/Runtime.h"

namespace sv {
namespace {

// Each test runs on a runtime of its own, with a fresh store: leftovers of another test never
// leak in.
class PreferencesTest : public ::testing::Test {
 protected:
  Runtime runtime;
};

TEST_F(PreferencesTest, DefaultsServeAbsentAndWrongKindKeys) {
  EXPECT_EQ(Preferences::GetInt("coins", 3), 3);
  EXPECT_EQ(Preferences::GetString("name", "nobody"), "nobody");
  EXPECT_FALSE(Preferences::HasKey("coins"));

  Preferences::SetInt("coins", 12);
  Preferences::SetString("name", "Anna");
  EXPECT_EQ(Preferences::GetInt("coins", 3), 12);
  EXPECT_EQ(Preferences::GetString("name", "nobody"), "Anna");
  EXPECT_TRUE(Preferences::HasKey("coins"));
  EXPECT_TRUE(Preferences::HasKey("name"));

  DebugLog::Capture log;
  EXPECT_EQ(Preferences::GetInt("name", -1), -1);
  EXPECT_EQ(Preferences::GetString("coins", "none"), "none");
  EXPECT_EQ(log.count("\"name\""), 1u) << log.text();
  EXPECT_EQ(log.count("\"coins\""), 1u) << log.text();
}

TEST_F(PreferencesTest, WritesGoStraightToTheInstalledStore) {
  auto owned = std::make_unique<MemoryPreferenceStore>("probe");
  MemoryPreferenceStore* probe = owned.get();
  Preferences::Use(std::move(owned));
  EXPECT_EQ(&Preferences::Store(), probe);

  Preferences::SetInt("level", 4);
  Preferences::SetString("hero", "Bo");
  EXPECT_EQ(probe->readInt("level"), 4);
  EXPECT_EQ(probe->readString("hero"), "Bo");

  // Null puts back an empty in-memory store rather than leaving the game without one.
  Preferences::Use(nullptr);
  EXPECT_FALSE(Preferences::HasKey("level"));
  Preferences::SetInt("level", 5);
  EXPECT_EQ(Preferences::GetInt("level", 0), 5);
}

}  // namespace
}  // namespace sv
