// The parents' report worked out from the saved days (ProgressRecord.h): the last 14 days one
// by one, and their totals in words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "learning/LearningCatalogue.h"
#include "maths/Level.h"
#include "state/ProgressRecord.h"

namespace sv {

inline constexpr int kReportDays = 14;
inline constexpr int kWeekDays = 7;

struct ProgressReport {
  // Oldest first, the last one today; a day without play holds only its day number.
  std::array<DayRecord, kReportDays> days{};
  DayRecord fortnight;  // the 14 days added up (day = today)
  DayRecord week;       // the last 7 days added up
  // Facts fluent at the end of each day, oldest first: a day the model learnt nothing carries the
  // day before's count; -1 before the first count the record holds.
  std::array<int32_t, kReportDays> fluent{};
};

// `fluentNow`, the model's count now, stands for today's (the record's may lag a Start again or
// a model read afresh); -1 leaves today to the record.
ProgressReport MakeProgressReport(const std::vector<DayRecord>& saved, int32_t today, int32_t fluentNow = -1);

// The operations (0 +, 1 -, 2 x, 3 /) a level asks: Starter only + and -, Just right as far as
// the reach goes, the others all four.
std::array<bool, 4> OperationsOfLevel(Level level, Reach reach);
// Questions of a kind in the week before it can be named the hardest: one slip is no pattern.
inline constexpr int32_t kHardestAtLeast = 5;

// The goal a day: kGoalMinutes minutes played, or kGoalQuestions questions answered.
enum class DailyGoal : int32_t { Minutes = 0, Questions = 1 };
inline constexpr int32_t kGoalMinutes = 10;
inline constexpr int32_t kGoalQuestions = 30;
bool GoalDone(const DayRecord& today, DailyGoal goal);
// "Today: 4 of 10 minutes, not yet." / "Today: 30 questions, done!"
std::string GoalInWords(const DayRecord& today, DailyGoal goal);

int32_t TotalAsked(const DayRecord& day);
int32_t TotalRight(const DayRecord& day);

// "This week: 86 questions, 71 right.\nHardest: division." The hardest is the kind the child's
// level asks, with at least kHardestAtLeast questions, with the smallest share right (none
// without a wrong answer).
std::string WeekInWords(const ProgressReport& report, const std::array<bool, 4>& levelAsks);
// "14 days, by sign:\n+ 40 (35 right)    - 20 (15 right)\n× 10 (8 right)    ÷ 6 (3 right)"
std::string OperationsInWords(const ProgressReport& report, const char* divisionSign,
                              const char* timesSign = "\xC3\x97");
// "Facts fluent: 42, up 12 in 14 days." (the line's first and last counts)
std::string FluentInWords(const ProgressReport& report);
// "14 days: 25 minutes played, 120 coins earned, 40 spent."
std::string TimeAndCoinsInWords(const ProgressReport& report);
// The day of the month of a day number (1..31), for the chart's labels.
int DayOfMonth(int32_t day);

}  // namespace sv
