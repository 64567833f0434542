/*
 * Feeds key events to a KeyboardControls and reads the outcome from the on-screen stick and the
 * world's time scale, so the keys are judged by what the player would see.
 */
#include <gtest/gtest.h>

#include "platform/app/Keys.h"
#include "session/KeyboardControls.h"
#include "support/FixturePlayer.h"

namespace sv {
namespace {

using Keyboard = testing::GameTest;

TEST_F(Keyboard, ArrowsAndLettersPushTheStickAndEscapePauses) {
  testing::FixturePlayer player = testing::BuildFixturePlayer(world);
  frames(1);
  KeyboardControls keyboard(world);
  keyboard.onKey(keys::Up, true);
  keyboard.onKey('D', true);
  EXPECT_GT(player.stick->Vertical(), 0.5f);
  EXPECT_GT(player.stick->Horizontal(), 0.5f);
  keyboard.onKey(keys::Up, false);
  keyboard.onKey('D', false);
  EXPECT_EQ(player.stick->value(), Vec2(0.0f));

  keyboard.onKey(keys::Escape, true);
  EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
  keyboard.onKey(keys::Escape, false);
  // The pause gets one frame to build its curtain before the next key is tried.
  frames(1);
  keyboard.onKey('W', true);  // the pause curtain covers the stick now
  EXPECT_EQ(player.stick->value(), Vec2(0.0f));
}

}  // namespace
}  // namespace sv
