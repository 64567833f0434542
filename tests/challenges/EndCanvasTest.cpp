/*
 * Opens the result panel with a chosen score and penalty, presses its buttons and checks labels,
 * pictures, money and the saved value. A win shows the score and a loss shows the penalty; a
 * reward may change that amount before Close adds it to the money and saves it. Booking depends on
 * Close, so a panel that goes away with its scene leaves the money as it was.
 */
#include <gtest/gtest.h>

#include "challenges/EndCanvas.h"
#include "support/HudFixture.h"

namespace sv {
namespace {

class ResultPanel : public testing::HudTest {
 protected:
  // Use the returned reference only until Button_Close is tapped, which ends the panel.
  EndCanvas& open(int score, int penalty) {
    EndCanvas* canvas = OpenResultPanel(world, score, penalty);
    EXPECT_NE(canvas, nullptr);
    frames(1);  // the panel starts
    return *canvas;
  }
};

TEST_F(ResultPanel, WinsAndLossesShowTheirTitleAmountAndOneButton) {
  struct Case {
    int score, penalty;
    const char* title;
    const char* description;
    const char* amount;
    bool revive, doubling;
  };
  // A loss shows the penalty, not the score: -10 with -20 reads "-20".
  const Case cases[] = {
      {30, 0, "WIN", "You Rewarded", "30", false, true},
      {-10, -20, "LOSE", "You Lose", "-20", true, false},
      {-30, 0, "LOSE", "You Lose", "0", true, false},  // a time-out with no wrong answer
  };
  for (const Case& c : cases) {
    EndCanvas& panel = open(c.score, c.penalty);
    EXPECT_EQ(labelText("Text_Title"), c.title);
    EXPECT_EQ(labelText("Text_Description"), c.description);
    EXPECT_EQ(labelText("Text_MoneyReward"), c.amount);
    EXPECT_EQ(panel.m_Image_Title->picture, c.score == 30 ? panel.m_sprite_Win : panel.m_sprite_Lose);
    EXPECT_EQ(shown("Button_Revive"), c.revive);
    EXPECT_EQ(shown("Button_Reward_X2"), c.doubling);
    tap("Button_Close");
  }
}

TEST_F(ResultPanel, CloseBooksTheAmountSavesItShowsItAndBringsBackTheMinimap) {
  GameData::m_now_Money = 10;
  hud().m_Object_Radar->setActive(false);  // taking a challenge hides it
  open(-10, -30);
  tap("Button_Close");
  // 10 + (-30) = -20: the penalty is booked, not the score of -10, and the money may go below
  // zero.
  EXPECT_EQ(GameData::m_now_Money, -20);
  EXPECT_EQ(Preferences::GetInt("m_now_Money", 0), -20);
  EXPECT_EQ(labelText("Text_Money"), "-20");
  EXPECT_TRUE(hud().m_Object_Radar->activeSelf());
  EXPECT_EQ(EndCanvas::Instance(), nullptr);
  EXPECT_FALSE(shown("ResultPanel"));
}

TEST_F(ResultPanel, RewardsChangeTheAmountAndTwoCloseTapsInOneFramePayOnce) {
  EndCanvas& win = open(30, 0);
  win.Event_RewardX2_Complete();
  EXPECT_EQ(labelText("Text_MoneyReward"), "60");
  const Vec2 close = world.service<Interface>().screenCenterOf(*world.findObject("Button_Close")->get<Rect>());
  world.service<Touches>().tap(close);
  // Both taps are queued before the frame runs, so neither waits for the panel to close; paying
  // twice would give 120.
  world.service<Touches>().tap(close);
  frames(1);
  EXPECT_EQ(GameData::m_now_Money, 60);

  EndCanvas& loss = open(-20, -20);
  // Reviving wipes the -20 but leaves the losing title, so Close then adds 0 and the money stays
  // 60.
  loss.Event_Revive_Complete();
  EXPECT_EQ(labelText("Text_MoneyReward"), "0");
  EXPECT_EQ(labelText("Text_Title"), "LOSE");
  tap("Button_Close");
  EXPECT_EQ(GameData::m_now_Money, 60);
}

TEST_F(ResultPanel, WithoutAnAdControllerAnAdButtonOnlyHidesItself) {
  open(-10, -10);
  ASSERT_TRUE(shown("Button_Revive"));
  tap("Button_Revive");
  EXPECT_FALSE(shown("Button_Revive"));
  EXPECT_FALSE(shown("Button_Reward_X2"));
  EXPECT_EQ(labelText("Text_MoneyReward"), "-10");
  EXPECT_TRUE(shown("Button_Close"));
}

TEST_F(ResultPanel, LeavingTheSceneWithoutClosingPaysNothing) {
  open(30, 0);
  hud().Click_Button_ChangeScene(0);
  frames(1);
  EXPECT_EQ(GameData::m_now_Money, 0);
  EXPECT_FALSE(Preferences::HasKey("m_now_Money"));
}

}  // namespace
}  // namespace sv
