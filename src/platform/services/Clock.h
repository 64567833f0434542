// The game's one source of "now": the wall clock (seconds since 1970-01-01 UTC) and the day on
// the calendar (days since 1970-01-01). It follows the device's clock and time zone until it is
// set; a set clock stands still except where it is advanced, and the world advances it by each
// frame's seconds, so that scripted play and tests live on a calendar of their own that moves
// exactly with the frames they run (and `wait-days` jumps it ahead).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sv {

class Clock {
 public:
  static constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

  // Seconds since 1970-01-01 00:00 UTC, with their fraction.
  double now() const;
  // Whole seconds, for what is saved.
  int64_t nowSeconds() const;
  // The calendar day of now, on the device's calendar (or the set clock's).
  int32_t today() const;

  // Stops following the device: from here on the clock shows `secondsSince1970` on a calendar
  // `utcOffsetSeconds` ahead of UTC, and moves only by advance().
  void set(double secondsSince1970, int32_t utcOffsetSeconds = 0);
  // Sets the clock to `hour` o'clock on `day` (days since 1970) of a UTC calendar.
  void setDay(int32_t day, int hour = kSetDayHour);
  // Stops following the device where it stands: the same time, on the device's calendar.
  void holdDeviceTime();
  // Follows the device's clock again.
  void followDevice();
  bool isSet() const { return m_set.has_value(); }
  // Moves a set clock on (a negative or unset amount does nothing: time does not run back);
  // a clock that follows the device moves by itself and ignores it.
  void advance(double seconds);

  // The hour a set day starts at: a morning, so that a day of scripted play stays on it.
  static constexpr int kSetDayHour = 9;

 private:
  std::optional<double> m_set;
  int32_t m_utcOffset = 0;
};

// "YYYY-MM-DD" (a real date of the Gregorian calendar, years 1970..9999) as days since
// 1970-01-01, or nothing.
std::optional<int32_t> ParseDate(std::string_view text);

}  // namespace sv
