#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

namespace sv {
namespace {

// The parser expects the program's name in first place, as in argv, so one is put in front;
// without it the first real argument would sit where the name belongs.
ParsedAppOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "sumville");
  return ParseAppOptions(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, DefaultsAreALandscapeWindowThatRunsUntilClosed) {
  const ParsedAppOptions parsed = Parse({});
  EXPECT_TRUE(parsed.error.empty());
  EXPECT_EQ(parsed.options.width, 1280);
  EXPECT_EQ(parsed.options.height, 720);
  EXPECT_EQ(parsed.options.frames, 0);
  EXPECT_TRUE(parsed.options.screenshot.empty());
  EXPECT_FALSE(parsed.options.printFrameTimes);
  EXPECT_FALSE(parsed.options.quality.has_value());  // adapts
}

TEST(AppOptions, ReadsItsOwnOptionsAndLeavesTheRestForTheGameInOrder) {
  const ParsedAppOptions parsed = Parse({"--demo", "--frames", "20", "--size", "800x600", "--profile", "/tmp/p",
                                         "--screenshot", "out.png", "--quality", "3", "--interface-only",
                                         "--print-frame-times"});
  // Parsed on its own, because --scene-only together with --interface-only is an error.
  EXPECT_TRUE(Parse({"--scene-only"}).options.sceneOnly);
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.options.frames, 20);
  EXPECT_EQ(parsed.options.width, 800);
  EXPECT_EQ(parsed.options.height, 600);
  EXPECT_EQ(parsed.options.screenshot, "out.png");
  EXPECT_EQ(parsed.options.quality, 3);
  EXPECT_TRUE(parsed.options.interfaceOnly);
  EXPECT_TRUE(parsed.options.printFrameTimes);
  EXPECT_EQ(parsed.options.profile, "/tmp/p");
  // The values that follow known options must be taken along with them; a stray "20" or "800x600"
  // here would reach the game as an argument.
  EXPECT_EQ(parsed.rest, (std::vector<std::string>{"--demo"}));
}

TEST(AppOptions, SeedsSpanAllSixtyFourBitsAndTakeNoSign) {
  EXPECT_FALSE(Parse({}).options.seeded);
  // The last one is 2 to the power 64 minus 1, the largest seed that fits.
  const std::pair<const char*, uint64_t> good[] = {{"0", 0}, {"7", 7}, {"18446744073709551615", UINT64_MAX}};
  for (const auto& [text, seed] : good) {
    const ParsedAppOptions parsed = Parse({"--seed", text});
    EXPECT_TRUE(parsed.error.empty()) << text << ": " << parsed.error;
    EXPECT_TRUE(parsed.options.seeded);
    EXPECT_EQ(parsed.options.seed, seed) << text;
  }
  // The C library's number readers skip leading spaces, take signs and turn "-1" into the largest
  // value, so these forms have to be refused explicitly. 18446744073709551616 is one past the
  // limit and must not wrap round to 0.
  for (const char* bad : {"-1", "+5", " 5", "18446744073709551616", "99999999999999999999", "", "0x10", "5 "}) {
    const ParsedAppOptions parsed = Parse({"--seed", bad});
    EXPECT_NE(parsed.error.find("--seed"), std::string::npos) << "'" << bad << "' was taken as " << parsed.options.seed;
  }
}

TEST(AppOptions, TodayIsADateOfTheCalendar) {
  EXPECT_EQ(Parse({}).options.today, std::nullopt);
  const ParsedAppOptions parsed = Parse({"--today", "2027-01-15", "--headless"});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.options.today, std::optional<int32_t>(20833));
  EXPECT_EQ(parsed.rest, (std::vector<std::string>{"--headless"}));
  for (const char* bad : {"2027-02-30", "15.01.2027", "tomorrow", "", "2027-01-15 "}) {
    const ParsedAppOptions refused = Parse({"--today", bad});
    EXPECT_NE(refused.error.find("--today"), std::string::npos) << "'" << bad << "': " << refused.error;
  }
  EXPECT_NE(Parse({"--today"}).error.find("--today"), std::string::npos);
}

TEST(AppOptions, MalformedValuesAreErrorsThatNameTheOption) {
  struct Row {
    std::vector<const char*> args;
    // The text the error must contain. For the pair of options that exclude each other it is
    // --scene-only.
    const char* option;
  };
  const Row rows[] = {
      {{"--frames"}, "--frames"},          {{"--frames", "0"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},    {{"--frames", "12abc"}, "--frames"},
      {{"--size", "1280"}, "--size"},      {{"--size", "1280x"}, "--size"},
      {{"--size", "0x720"}, "--size"},     {{"--size", "99999x720"}, "--size"},
      {{"--size", "12 80x720"}, "--size"}, {{"--quality", "6"}, "--quality"},
      {{"--quality", "-1"}, "--quality"},  {{"--quality", "high"}, "--quality"},
      {{"--screenshot", ""}, "--screenshot"}, {{"--screenshot"}, "--screenshot"},
      {{"--profile", ""}, "--profile"},       {{"--profile"}, "--profile"},
      {{"--seed"}, "--seed"},            {{"--scene-only", "--interface-only"}, "--scene-only"},
  };
  for (const Row& row : rows) {
    const ParsedAppOptions parsed = Parse(row.args);
    // A bad value that is accepted fails here too: the error is then empty and the name is not
    // found in it.
    EXPECT_NE(parsed.error.find(row.option), std::string::npos)
        << "args starting " << row.args.front() << ": error '" << parsed.error << "'";
  }
}

}  // namespace
}  // namespace sv
