#include <gtest/gtest.h>

#include "platform/services/MemoryPreferenceStore.h"
#include "scenes/SavingNotice.h"
#include "support/HudFixture.h"

namespace sv {
namespace {

class SavingNoticeTest : public testing::HudTest {};

TEST_F(SavingNoticeTest, EachTroubleHasItsCardAndOkClosesIt) {
  const struct {
    SavingTrouble trouble;
    const char* title;
  } rows[] = {{SavingTrouble::CannotSave, "Progress can't be saved right now"},
              {SavingTrouble::Refused, "Progress can't be saved right now"},
              {SavingTrouble::ProfileInUse, "Sumville is already open"},
              {SavingTrouble::NewerVersion, "Saved by a newer Sumville"}};
  for (const auto& row : rows) {
    BuildSavingNotice(world, row.trouble);
    frames(1);
    EXPECT_EQ(labelText("Text_Title"), row.title);
    ASSERT_TRUE(tap("Button_CloseNotice"));
    frames(1);
    EXPECT_FALSE(shown("SavingNotice"));
  }
  BuildSavingNotice(world, SavingTrouble::None);
  frames(1);
  EXPECT_FALSE(shown("SavingNotice"));
}

// The start menu shows the card once a run, and only while saving fails.
TEST_F(SavingNoticeTest, TheStartMenuShowsItOnceWhenProgressCannotBeSaved) {
  world.loadSceneNow(0);
  frames(1);
  EXPECT_FALSE(shown("SavingNotice")) << "saving works: no card";
  Preferences::Use(std::make_unique<MemoryPreferenceStore>("in memory for this run only", /*healthy=*/false));
  world.loadSceneNow(0);
  frames(1);
  EXPECT_TRUE(shown("SavingNotice"));
  world.loadSceneNow(0);
  frames(1);
  EXPECT_FALSE(shown("SavingNotice")) << "a second visit to the menu shows it again";
}

}  // namespace
}  // namespace sv
