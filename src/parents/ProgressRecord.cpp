#include "parents/ProgressRecord.h"

#include <algorithm>
#include <charconv>  // Required for: std::from_chars (no exceptions on damaged text)
#include <functional>
#include <limits>

#include "platform/services/DebugLog.h"
#include "platform/services/Runtime.h"
#include "state/GameData.h"

namespace sv {
namespace {

constexpr int kNumbersPerDay = 12;

// Adds without ever passing the 32-bit limit: a record read from a damaged save may hold
// anything, and a counter that sticks at its top is better than one that turns negative.
void AddTo(int32_t& counter, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(counter) + amount;
  counter = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, 0), std::numeric_limits<int32_t>::max()));
}

std::optional<DayRecord> ParseDay(std::string_view entry) {
  int32_t numbers[kNumbersPerDay];
  const char* at = entry.data();
  const char* end = entry.data() + entry.size();
  for (int i = 0; i < kNumbersPerDay; ++i) {
    while (at < end && *at == ' ') ++at;
    const auto [stop, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc() || numbers[i] < 0) return std::nullopt;
    at = stop;
  }
  while (at < end && *at == ' ') ++at;
  if (at != end) return std::nullopt;
  DayRecord day;
  day.day = numbers[0];
  for (int op = 0; op < 4; ++op) {
    day.asked[static_cast<size_t>(op)] = numbers[1 + 2 * op];
    day.right[static_cast<size_t>(op)] = std::min(numbers[2 + 2 * op], numbers[1 + 2 * op]);
  }
  day.seconds = numbers[9];
  day.earned = numbers[10];
  day.spent = numbers[11];
  return day;
}

// The record's text with today's entry changed by `change`.
std::string ChangedToday(const std::function<void(DayRecord&)>& change) {
  std::vector<DayRecord> days = ReadProgressDays();
  const int32_t today = ProgressToday();
  if (days.empty() || days.back().day != today) {
    // A clock set back leaves later days in the record; today's entry still goes last, so the
    // newest entry is always the one being counted.
    days.push_back(DayRecord{today});
  }
  change(days.back());
  if (days.size() > kKeptDays) days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(kKeptDays));
  return FormatProgressDays(days);
}

// The same, saved at once (write-through).
void ChangeToday(const std::function<void(DayRecord&)>& change) { GameData::SetProgressDays(ChangedToday(change)); }

}  // namespace

void RecordAnswer(int operation, bool right) {
  const size_t op = operation >= 0 && operation < 4 ? static_cast<size_t>(operation) : 0;
  ChangeToday([&](DayRecord& day) {
    AddTo(day.asked[op], 1);
    if (right) AddTo(day.right[op], 1);
  });
}

bool NoteCoins(int32_t change) {
  if (change == 0) return false;
  GameData::m_progress_Days = ChangedToday([&](DayRecord& day) {
    if (change > 0)
      AddTo(day.earned, change);
    else
      AddTo(day.spent, -static_cast<int64_t>(change));
  });
  return true;
}

void RecordSeconds(int32_t seconds) {
  if (seconds <= 0) return;
  ChangeToday([&](DayRecord& day) { AddTo(day.seconds, seconds); });
}

std::vector<DayRecord> ReadProgressDays() { return ParseProgressDays(GameData::m_progress_Days, true); }

std::vector<DayRecord> ParseProgressDays(std::string_view text, bool logDamage) {
  std::vector<DayRecord> days;
  int damaged = 0;
  while (!text.empty()) {
    const size_t stop = text.find(';');
    const std::string_view entry = text.substr(0, stop);
    text = stop == std::string_view::npos ? std::string_view() : text.substr(stop + 1);
    if (entry.find_first_not_of(' ') == std::string_view::npos) continue;
    if (std::optional<DayRecord> day = ParseDay(entry))
      days.push_back(*day);
    else
      ++damaged;
  }
  if (days.size() > kKeptDays) days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(kKeptDays));
  if (damaged > 0 && logDamage)
    DebugLog::Warn(std::string("saved \"") + kProgressKey + "\" has " + std::to_string(damaged) +
                   " damaged day(s); the report leaves them out and keeps the other " + std::to_string(days.size()));
  return days;
}

std::string FormatProgressDays(const std::vector<DayRecord>& days) {
  std::string text;
  for (const DayRecord& day : days) {
    text += std::to_string(day.day);
    for (size_t op = 0; op < 4; ++op) {
      text += ' ';
      text += std::to_string(day.asked[op]);
      text += ' ';
      text += std::to_string(day.right[op]);
    }
    for (int32_t value : {day.seconds, day.earned, day.spent}) {
      text += ' ';
      text += std::to_string(value);
    }
    text += ';';
  }
  return text;
}

void ClearProgressDays() { GameData::SetProgressDays(""); }

int32_t ProgressToday() { return Runtime::Current().clock().today(); }

void SetProgressTodayForTests(std::optional<int32_t> day) {
  Clock& clock = Runtime::Current().clock();
  if (day)
    clock.setDay(*day);
  else
    clock.followDevice();
}

}  // namespace sv
