// The parents' report worked out from the saved days (ProgressRecord.h): the last 14 days one
// by one, and their totals in words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/ProgressRecord.h"

namespace sv {

inline constexpr int kReportDays = 14;
inline constexpr int kWeekDays = 7;

struct ProgressReport {
  // Oldest first, the last one today; a day without play holds only its day number.
  std::array<DayRecord, kReportDays> days{};
  DayRecord fortnight;  // the 14 days added up (day = today)
  DayRecord week;       // the last 7 days added up
};

ProgressReport MakeProgressReport(const std::vector<DayRecord>& saved, int32_t today);

int32_t TotalAsked(const DayRecord& day);
int32_t TotalRight(const DayRecord& day);

// "This week: 86 questions, 71 right. Hardest: division." (no "Hardest" without a wrong answer)
std::string WeekInWords(const ProgressReport& report);
// "14 days, by sign:\n+ 40 (35 right)    - 20 (15 right)\n× 10 (8 right)    ÷ 6 (3 right)"
std::string OperationsInWords(const ProgressReport& report, const char* divisionSign);
// "14 days: 25 minutes played, 120 coins earned, 40 spent."
std::string TimeAndCoinsInWords(const ProgressReport& report);
// The day of the month of a day number (1..31), for the chart's labels.
int DayOfMonth(int32_t day);

}  // namespace sv
