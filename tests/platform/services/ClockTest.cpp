// The runtime's clock: the device's until set; a set clock moves by the frames the world runs
// (paused or not) and by what is advanced, never back; dates read strictly.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/World.h"
#include "platform/services/Clock.h"
#include "platform/services/Runtime.h"

namespace sv {
namespace {

TEST(Clock, FollowsTheDeviceUntilSetThenMovesOnlyWithTheFramesAndAdvances) {
  Runtime runtime(1);
  Clock& clock = runtime.clock();
  EXPECT_FALSE(clock.isSet());
  const std::time_t device = std::time(nullptr);
  EXPECT_NEAR(clock.now(), static_cast<double>(device), 2.0);
  std::tm local{};
  localtime_r(&device, &local);
  EXPECT_EQ(clock.today(), static_cast<int32_t>((device + local.tm_gmtoff) / 86400));

  clock.setDay(20833);  // 2027-01-15, at 9:00 on a calendar of its own
  EXPECT_EQ(clock.nowSeconds(), 20833LL * 86400 + 9 * 3600);
  EXPECT_EQ(clock.today(), 20833);
  World world(runtime);
  world.setTimeScale(0.0f);  // a paused game: the wall clock still runs
  for (int i = 0; i < 60; ++i) world.advance(1.0f / 60.0f);
  EXPECT_NEAR(clock.now() - (20833.0 * 86400 + 9 * 3600), 1.0, 1e-6);
  clock.advance(15 * 3600.0);  // past midnight
  EXPECT_EQ(clock.today(), 20834);
  clock.advance(-5000.0);  // time never runs back
  EXPECT_EQ(clock.today(), 20834);
  // A calendar ahead of UTC turns its day earlier.
  clock.set(20833.0 * 86400 + 23 * 3600, 2 * 3600);
  EXPECT_EQ(clock.today(), 20834);

  // Each runtime has its own clock.
  Runtime other(2);
  EXPECT_FALSE(other.clock().isSet());
  EXPECT_TRUE(runtime.clock().isSet());
  clock.followDevice();
  EXPECT_NEAR(clock.now(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(Clock, ReadsOnlyRealDates) {
  const std::pair<const char*, int32_t> good[] = {
      {"1970-01-01", 0}, {"2027-01-15", 20833}, {"2024-02-29", 19782}, {"2000-03-01", 11017}, {"9999-12-31", 2932896}};
  for (const auto& [text, day] : good) EXPECT_EQ(ParseDate(text), std::optional<int32_t>(day)) << text;
  for (const char* bad : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-15",
                          "1969-12-31", "2027-01-15x", "", "20270115", "2027/01/15", "+027-01-15", "２０２7-01-15"})
    EXPECT_EQ(ParseDate(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace sv
