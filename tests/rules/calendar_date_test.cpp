// UTC dates of the daily: the date of a moment around midnight, days across a month's,
// a year's end and a leap day, and the wait until the next daily.
#include <gtest/gtest.h>

#include "rules/calendar_date.h"
#include "rules/replay.h"

namespace tamrix {
namespace {

// 2027-01-01 00:00:00 UTC.
constexpr double kNewYear2027 = 1798761600.0;

TEST(CalendarDate, TheDateOfAMomentTurnsAtMidnightUtc) {
  struct Case {
    double at;
    const char* date;
  } cases[] = {
      {0, "1970-01-01"},
      {kNewYear2027 - 1, "2026-12-31"},
      {kNewYear2027 - 0.001, "2026-12-31"},
      {kNewYear2027, "2027-01-01"},
      {kNewYear2027 + 2 * kSecondsPerDay + 3600, "2027-01-03"},
      {1835481600.0, "2028-03-01"},  // after a leap day
      {1835481600.0 - 1, "2028-02-29"},
  };
  for (const Case& c : cases) EXPECT_EQ(utcDateOf(c.at), c.date) << c.at;
}

TEST(CalendarDate, DaysMoveAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* from;
    int days;
    const char* to;
  } cases[] = {
      {"2026-12-31", 1, "2027-01-01"}, {"2027-01-01", -1, "2026-12-31"},  {"2028-02-28", 1, "2028-02-29"},
      {"2028-02-29", 1, "2028-03-01"}, {"2027-02-28", 1, "2027-03-01"},   {"2100-02-28", 1, "2100-03-01"},
      {"2000-02-28", 1, "2000-02-29"}, {"2027-01-03", 365, "2028-01-03"}, {"2028-01-03", 366, "2029-01-03"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addDays(c.from, c.days), c.to) << c.from << " + " << c.days;
    EXPECT_TRUE(isCalendarDate(addDays(c.from, c.days)));
    EXPECT_EQ(dayNumber(c.to) - dayNumber(c.from), c.days);
  }
}

TEST(CalendarDate, TheNextDailyIsAtTheNextMidnight) {
  EXPECT_EQ(secondsToNextUtcMidnight(kNewYear2027), kSecondsPerDay);
  EXPECT_EQ(secondsToNextUtcMidnight(kNewYear2027 - 1), 1);
  EXPECT_EQ(secondsToNextUtcMidnight(kNewYear2027 - 0.5), 1);
  EXPECT_EQ(secondsToNextUtcMidnight(kNewYear2027 + 3600 + 60 + 1), kSecondsPerDay - 3661);
}

}  // namespace
}  // namespace tamrix
