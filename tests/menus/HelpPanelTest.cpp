#include <gtest/gtest.h>

#include "menus/MenuFixture.h"

namespace sv {
namespace {

using testing::kTownIndex;

class MenuHelp : public testing::MenuTest {
 protected:
  void visitTown() {
    world.loadSceneNow(kTownIndex);
    frames(1);
  }
};

TEST_F(MenuHelp, FirstVisitShowsTheHelpAndLaterVisitsShowTheMinimapAtOnce) {
  visitTown();
  EXPECT_TRUE(active("HelpPanel"));
  EXPECT_FALSE(active("Minimap")) << "the help covers the town until it is closed";
  EXPECT_EQ(Preferences::GetInt("IsHelp", 0), 1);

  visitTown();
  EXPECT_FALSE(active("HelpPanel"));
  EXPECT_TRUE(active("Minimap"));
  EXPECT_EQ(Preferences::GetInt("IsHelp", 0), 1);
}

TEST_F(MenuHelp, CloseButtonHidesTheHelpAndShowsTheMinimap) {
  visitTown();
  tap("Button_Pause");
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f) << "the help is modal while it shows";
  ASSERT_TRUE(tap("Button_CloseHelp"));
  EXPECT_FALSE(active("HelpPanel"));
  EXPECT_TRUE(active("Minimap"));
  ASSERT_TRUE(tap("Button_Pause")) << "the town's interface takes taps again";
  EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
}

}  // namespace
}  // namespace sv
