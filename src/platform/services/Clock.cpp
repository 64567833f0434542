#include "platform/services/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace sv {
namespace {

double DeviceNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// How far the device's calendar is ahead of UTC at `seconds` (summer time included).
int32_t DeviceUtcOffset(double seconds) {
  const std::time_t at = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  if (localtime_r(&at, &local) == nullptr) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Howard Hinnant's days-from-civil and civil-from-days, for the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

double Clock::now() const { return m_set ? *m_set : DeviceNow(); }

int64_t Clock::nowSeconds() const { return static_cast<int64_t>(std::floor(now())); }

int32_t Clock::today() const {
  const double seconds = now();
  const int32_t offset = m_set ? m_utcOffset : DeviceUtcOffset(seconds);
  return static_cast<int32_t>(FloorDiv(static_cast<int64_t>(std::floor(seconds)) + offset, kSecondsPerDay));
}

void Clock::set(double secondsSince1970, int32_t utcOffsetSeconds) {
  m_set = std::isfinite(secondsSince1970) ? secondsSince1970 : 0.0;
  m_utcOffset = utcOffsetSeconds;
}

void Clock::setDay(int32_t day, int hour) {
  set(static_cast<double>(static_cast<int64_t>(day) * kSecondsPerDay + int64_t{hour} * 3600), 0);
}

void Clock::holdDeviceTime() {
  const double seconds = DeviceNow();
  set(seconds, DeviceUtcOffset(seconds));
}

void Clock::followDevice() {
  m_set.reset();
  m_utcOffset = 0;
}

void Clock::advance(double seconds) {
  if (m_set && std::isfinite(seconds) && seconds > 0.0) *m_set += seconds;
}

std::optional<int32_t> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i)
    for (size_t k = 0; k < lengths[i]; ++k) {
      const char c = text[starts[i] + k];
      if (c < '0' || c > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  const int year = parts[0], month = parts[1], day = parts[2];
  if (year < 1970 || month < 1 || month > 12 || day < 1) return std::nullopt;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int longest = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day > longest) return std::nullopt;
  return static_cast<int32_t>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

}  // namespace sv
