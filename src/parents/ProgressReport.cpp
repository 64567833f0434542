#include "parents/ProgressReport.h"

#include <limits>

#include "platform/text/Translations.h"

namespace sv {
namespace {

// TRANSLATORS: the report's hardest kind of question this week, in "Hardest: {1}." (lower case
// in English, as inside a sentence).
const char* const kOperationNames[] = {TRC_NOOP("an operation", "addition"), TRC_NOOP("an operation", "subtraction"),
                                       TRC_NOOP("an operation", "multiplication"), TRC_NOOP("an operation", "division")};

void AddDay(DayRecord& total, const DayRecord& day) {
  auto add = [](int32_t& to, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(to) + amount;
    to = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  };
  for (size_t op = 0; op < 4; ++op) {
    add(total.asked[op], day.asked[op]);
    add(total.right[op], day.right[op]);
  }
  add(total.seconds, day.seconds);
  add(total.earned, day.earned);
  add(total.spent, day.spent);
}

}  // namespace

int32_t TotalAsked(const DayRecord& day) {
  int64_t sum = 0;
  for (int32_t asked : day.asked) sum += asked;
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t TotalRight(const DayRecord& day) {
  int64_t sum = 0;
  for (int32_t right : day.right) sum += right;
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

ProgressReport MakeProgressReport(const std::vector<DayRecord>& saved, int32_t today, int32_t fluentNow) {
  ProgressReport report;
  for (int i = 0; i < kReportDays; ++i) report.days[static_cast<size_t>(i)].day = today - (kReportDays - 1 - i);
  // A day may appear twice after the device's clock was set back: both entries count.
  for (const DayRecord& day : saved) {
    const int32_t age = today - day.day;
    if (age < 0 || age >= kReportDays) continue;
    AddDay(report.days[static_cast<size_t>(kReportDays - 1 - age)], day);
  }
  // The last count before the fortnight starts the line; within it, a day's own count (the
  // newest entry of a day written twice after a clock set back) replaces it.
  int32_t carried = -1;
  int32_t carriedDay = std::numeric_limits<int32_t>::min();
  std::array<int32_t, kReportDays> own;
  own.fill(-1);
  for (const DayRecord& day : saved) {
    if (day.fluent < 0) continue;
    const int32_t age = today - day.day;
    if (age >= kReportDays && day.day >= carriedDay) {
      carried = day.fluent;
      carriedDay = day.day;
    } else if (age >= 0 && age < kReportDays) {
      own[static_cast<size_t>(kReportDays - 1 - age)] = day.fluent;
    }
  }
  if (fluentNow >= 0) own.back() = fluentNow;
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] >= 0) carried = own[i];
    report.fluent[i] = carried;
  }
  report.fortnight.day = today;
  report.week.day = today;
  for (int i = 0; i < kReportDays; ++i) {
    AddDay(report.fortnight, report.days[static_cast<size_t>(i)]);
    if (i >= kReportDays - kWeekDays) AddDay(report.week, report.days[static_cast<size_t>(i)]);
  }
  return report;
}

std::array<bool, 4> OperationsOfLevel(Level level, Reach reach) {
  if (level == Level::Starter || (level == Level::JustRight && reach == Reach::PlusMinus))
    return {true, true, false, false};
  return {true, true, true, true};
}

std::string WeekInWords(const ProgressReport& report, const std::array<bool, 4>& levelAsks) {
  const DayRecord& week = report.week;
  const int32_t asked = TotalAsked(week);
  // TRANSLATORS: the parents' report, its week's line.
  if (asked == 0) return Tr("This week: no questions yet.");
  // TRANSLATORS: the parents' report: {1} questions answered this week, {2} of them right.
  std::string words = Fill(TrN("This week: {1} question, {2} right.", "This week: {1} questions, {2} right.", asked),
                           {std::to_string(asked), std::to_string(TotalRight(week))});
  // The operation with the smallest share of right answers; on a tie the later (harder) one.
  int hardest = -1;
  double lowest = 1.0;
  for (int op = 0; op < 4; ++op) {
    const int32_t tried = week.asked[static_cast<size_t>(op)];
    if (!levelAsks[static_cast<size_t>(op)] || tried < kHardestAtLeast) continue;
    const double share = static_cast<double>(week.right[static_cast<size_t>(op)]) / tried;
    if (share < 1.0 && share <= lowest) {
      lowest = share;
      hardest = op;
    }
  }
  // TRANSLATORS: the parents' report, under the week's line: the kind of question the child got
  // right least often; {1} is "addition", "subtraction", "multiplication" or "division".
  if (hardest >= 0) words += "\n" + Fill(Tr("Hardest: {1}."), {TrC("an operation", kOperationNames[hardest])});
  return words;
}

bool GoalDone(const DayRecord& today, DailyGoal goal) {
  return goal == DailyGoal::Questions ? TotalAsked(today) >= kGoalQuestions : today.seconds >= kGoalMinutes * 60;
}

std::string GoalInWords(const DayRecord& today, DailyGoal goal) {
  const bool questions = goal == DailyGoal::Questions;
  const int32_t target = questions ? kGoalQuestions : kGoalMinutes;
  const std::string aim = std::to_string(target);
  const std::string done = std::to_string(questions ? TotalAsked(today) : today.seconds / 60);
  if (GoalDone(today, goal)) {
    if (questions) {
      // TRANSLATORS: the parents' report: today's goal of {1} questions is reached.
      return Fill(TrN("Today: {1} question, done!", "Today: {1} questions, done!", target), {aim});
    }
    // TRANSLATORS: the parents' report: today's goal of {1} minutes of play is reached.
    return Fill(TrN("Today: {1} minute, done!", "Today: {1} minutes, done!", target), {aim});
  }
  if (questions) {
    // TRANSLATORS: the parents' report: {1} questions answered so far today, of a goal of {2}.
    return Fill(TrN("Today: {1} of {2} question, not yet.", "Today: {1} of {2} questions, not yet.", target),
                {done, aim});
  }
  // TRANSLATORS: the parents' report: {1} minutes played so far today, of a goal of {2}.
  return Fill(TrN("Today: {1} of {2} minute, not yet.", "Today: {1} of {2} minutes, not yet.", target), {done, aim});
}

std::string FluentInWords(const ProgressReport& report) {
  const int32_t now = report.fluent.back();
  // TRANSLATORS: the parents' report, above the line of facts the child knows by heart.
  if (now < 0) return Tr("Facts fluent: none counted yet.");
  int32_t first = now;
  for (int32_t count : report.fluent)
    if (count >= 0) {
      first = count;
      break;
    }
  const int32_t change = now - first;
  const std::string count = std::to_string(now);
  // TRANSLATORS: the parents' report: {1} facts known by heart now, {2} more than 14 days ago.
  if (change > 0) return Fill(Tr("Facts fluent: {1}, up {2} in 14 days."), {count, std::to_string(change)});
  // TRANSLATORS: the parents' report: {1} facts known by heart now, {2} fewer than 14 days ago.
  if (change < 0) return Fill(Tr("Facts fluent: {1}, down {2} in 14 days."), {count, std::to_string(-change)});
  // TRANSLATORS: the parents' report: {1} facts known by heart now, as many as 14 days ago.
  return Fill(Tr("Facts fluent: {1}."), {count});
}

std::string OperationsInWords(const ProgressReport& report, const char* divisionSign, const char* timesSign) {
  const char* const signs[] = {"+", "-", timesSign, divisionSign};
  // TRANSLATORS: the parents' facts page: the title of the last 14 days' questions, sign by sign.
  std::string words = Tr("14 days, by sign:");
  for (size_t op = 0; op < 4; ++op) {
    words += op % 2 == 0 ? "\n" : "    ";
    const int32_t right = report.fortnight.right[op];
    // TRANSLATORS: the parents' facts page, one of four side by side: {1} is a sign ("+", "×"),
    // {2} how many questions of that sign were asked in 14 days, {3} how many were right.
    words += Fill(TrN("{1} {2} ({3} right)", "{1} {2} ({3} right)", right),
                  {signs[op], std::to_string(report.fortnight.asked[op]), std::to_string(right)});
  }
  return words;
}

std::string TimeAndCoinsInWords(const ProgressReport& report) {
  const int32_t minutes = (report.fortnight.seconds + 30) / 60;
  const int32_t earned = report.fortnight.earned;
  // TRANSLATORS: {1} in "14 days: {1} played, ..." of the parents' facts page.
  const std::string played = Fill(TrN("{1} minute", "{1} minutes", minutes), {std::to_string(minutes)});
  // TRANSLATORS: {2} in "14 days: {1} played, {2} earned, ..." of the parents' facts page.
  const std::string coins = Fill(TrN("{1} coin", "{1} coins", earned), {std::to_string(earned)});
  // TRANSLATORS: the parents' facts page: {1} is the time played ("25 minutes"), {2} the coins
  // earned ("120 coins"), {3} the number of coins spent, all in the last 14 days.
  return Fill(Tr("14 days: {1} played, {2} earned, {3} spent."), {played, coins, std::to_string(report.fortnight.spent)});
}

int DayOfMonth(int32_t day) {
  // Howard Hinnant's civil-from-days, the day of the month only.
  const int64_t z = static_cast<int64_t>(day) + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  return static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
}

}  // namespace sv
