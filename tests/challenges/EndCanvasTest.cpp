#include <gtest/gtest.h>

#include <string>

#include "challenges/EndCanvas.h"
#include "support/HudFixture.h"
#include "support/PretendLanguage.h"

namespace sv {
namespace {

class ResultPanel : public testing::HudTest {
 protected:
  EndCanvas& open(ChallengeResult result) {
    EndCanvas* canvas = OpenResultPanel(world, result);
    EXPECT_NE(canvas, nullptr);
    frames(1);  // the panel starts
    return *canvas;
  }
};

// The panel shows the win it is handed, whatever the amount: a win worth other than 30 is still one.
TEST_F(ResultPanel, WinsAndLossesShowTheirTitleAmountAndOneButton) {
  struct Case {
    ChallengeResult result;
    const char* title;
    const char* description;
    const char* amount;
    bool revive, doubling;
  };
  const Case cases[] = {
      {{true, 30}, "WIN", "You Rewarded", "30", false, true},
      {{true, 40}, "WIN", "You Rewarded", "40", false, true},
      {{false, -20}, "LOSE", "You Lose", "-20", true, false},
      {{false, 0}, "LOSE", "You Lose", "0", true, false},  // a time-out with no wrong answer
  };
  for (const Case& c : cases) {
    EndCanvas& panel = open(c.result);
    EXPECT_EQ(labelText("Text_Title"), c.title);
    EXPECT_EQ(labelText("Text_Description"), c.description);
    EXPECT_EQ(labelText("Text_MoneyReward"), c.amount);
    EXPECT_EQ(panel.m_titleImage->picture, c.result.won ? panel.m_winPicture : panel.m_losePicture);
    EXPECT_EQ(shown("Button_Revive"), c.revive);
    EXPECT_EQ(shown("Button_Reward_X2"), c.doubling);
    tap("Button_Close");
  }
}

// At the younger levels the title counts the right answers in a child's words, the cloud comes
// only with none right, X2 is offered for anything earned and Revive, with nothing lost, never.
TEST_F(ResultPanel, GentleResultsSayHowManyWereRightAndOfferOnlyWhatChangesSomething) {
  struct Case {
    int32_t right;
    const char* title;
    const char* description;
    bool cloud, doubling;
  };
  const Case cases[] = {
      {3, "All right!", "Well done!", false, true},
      {2, "2 of 3 right!", "Good work!", false, true},
      {1, "1 of 3 right!", "Good work!", false, true},
      {0, "Let's try again!", "No coins lost.", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    const int32_t amount = 10 * c.right;
    EndCanvas& panel = open({c.right == 3, amount, true, c.right, 3});
    EXPECT_EQ(labelText("Text_Title"), c.title);
    EXPECT_EQ(labelText("Text_Description"), c.description);
    EXPECT_EQ(labelText("Text_MoneyReward"), std::to_string(amount));
    EXPECT_EQ(panel.m_titleImage->picture, c.cloud ? panel.m_losePicture : panel.m_winPicture);
    EXPECT_FALSE(shown("Button_Revive"));
    EXPECT_EQ(shown("Button_Reward_X2"), c.doubling);
    if (c.doubling) {
      panel.Event_RewardX2_Complete();
      EXPECT_EQ(labelText("Text_MoneyReward"), std::to_string(2 * amount));
    }
    tap("Button_Close");
  }
  EXPECT_EQ(GameData::m_money, 2 * (30 + 20 + 10));
}

// In another language the panel's words come from its catalogue as the panel opens, with the
// counts where that language's words put them.
TEST_F(ResultPanel, TitleAndLineComeInTheChosenLanguageWithTheirNumbersInPlace) {
  const testing::PretendLanguage other;
  struct Case {
    ChallengeResult result;
    std::string title;
    std::string description;
  };
  using testing::Marked;
  const Case cases[] = {
      {{false, 20, true, 2, 3}, "3: 2 ok!", Marked("Good work!")},
      {{true, 30, true, 3, 3}, Marked("All right!"), Marked("Well done!")},
      {{false, 0, true, 0, 3}, Marked("Let's try again!"), Marked("No coins lost.")},
      {{true, 30}, Marked("WIN"), Marked("You Rewarded")},
      {{false, -20}, Marked("LOSE"), Marked("You Lose")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    open(c.result);
    EXPECT_EQ(labelText("Text_Title"), c.title);
    EXPECT_EQ(labelText("Text_Description"), c.description);
    tap("Button_Close");
  }
}

TEST_F(ResultPanel, CloseBooksTheAmountSavesItShowsItAndBringsBackTheMinimap) {
  GameData::m_money = 10;
  hud().m_minimap->setActive(false);       // taking a challenge hides it
  open({false, -30});
  tap("Button_Close");
  EXPECT_EQ(GameData::m_money, -20);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -20);
  EXPECT_EQ(labelText("Text_Money"), "-20");
  EXPECT_TRUE(hud().m_minimap->activeSelf());
  EXPECT_EQ(EndCanvas::Instance(), nullptr);
  EXPECT_FALSE(shown("ResultPanel"));
}

TEST_F(ResultPanel, RewardsChangeTheAmountAndTwoCloseTapsInOneFramePayOnce) {
  EndCanvas& win = open({true, 30});
  win.Event_RewardX2_Complete();
  EXPECT_EQ(labelText("Text_MoneyReward"), "60");
  const Vec2 close = world.service<Interface>().screenCenterOf(*world.findObject("Button_Close")->get<Rect>());
  world.service<Touches>().tap(close);
  world.service<Touches>().tap(close);
  frames(1);
  EXPECT_EQ(GameData::m_money, 60);

  EndCanvas& loss = open({false, -20});
  loss.Event_Revive_Complete();
  EXPECT_EQ(labelText("Text_MoneyReward"), "0");
  EXPECT_EQ(labelText("Text_Title"), "LOSE");
  tap("Button_Close");
  EXPECT_EQ(GameData::m_money, 60);
}

TEST_F(ResultPanel, WithoutAnAdControllerAnAdButtonOnlyHidesItself) {
  open({false, -10});
  ASSERT_TRUE(shown("Button_Revive"));
  tap("Button_Revive");
  EXPECT_FALSE(shown("Button_Revive"));
  EXPECT_FALSE(shown("Button_Reward_X2"));
  EXPECT_EQ(labelText("Text_MoneyReward"), "-10");
  EXPECT_TRUE(shown("Button_Close"));
}

TEST_F(ResultPanel, LeavingTheSceneWithoutClosingPaysNothing) {
  open({true, 30});
  hud().Click_Button_ChangeScene(0);
  frames(1);
  EXPECT_EQ(GameData::m_money, 0);
  EXPECT_FALSE(Preferences::HasKey("m_now_Money"));
}

}  // namespace
}  // namespace sv
