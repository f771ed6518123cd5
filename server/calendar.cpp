/*
 * Turns moments into UTC dates and dates into ISO weeks, and checks written weeks. Both week
 * functions rest on the Monday that starts week 1: a date's week is counted in whole sevens from
 * it, and a year's length in weeks is the distance to the next one.
 */
#include "server/calendar.h"

#include <chrono>
#include <cstdio>

namespace tamrix::server {
namespace {

using namespace std::chrono;

// Reads digits at fixed positions and checks nothing, so the caller must pass a valid YYYY-MM-DD.
year_month_day parse(std::string_view d) {
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (d[at + i] - '0');
    return v;
  };
  return year{num(0, 4)} / month{static_cast<unsigned>(num(5, 2))} / day{static_cast<unsigned>(num(8, 2))};
}

// The Monday of ISO week 1 of `y`: the week that holds the year's first Thursday.
sys_days weekOneMonday(int y) {
  // January 4 is always in week 1. Weekday subtraction wraps to 0..6, so Sunday 2026-01-04 goes
  // back 6 days to 2025-12-29.
  const sys_days jan4 = year{y} / January / 4;
  return jan4 - (weekday{jan4} - Monday);
}

}  // namespace

std::string utcDate(std::int64_t unixMs) {
  // floor, not truncation, keeps moments before 1970 on the right day: -1 ms is 1969-12-31.
  const year_month_day ymd{floor<days>(sys_time<milliseconds>(milliseconds(unixMs)))};
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return out;
}

std::string isoWeekOf(std::string_view date) {
  const sys_days d = parse(date);
  int y = static_cast<int>(year_month_day{d}.year());
  // Days near New Year can belong to a neighbouring year's week: 2027-01-03 precedes that year's
  // first Monday, 2027-01-04, so it becomes 2026-W53.
  if (d >= weekOneMonday(y + 1))
    ++y;
  else if (d < weekOneMonday(y))
    --y;
  const int week = static_cast<int>((d - weekOneMonday(y)).count() / 7) + 1;
  char out[32];
  std::snprintf(out, sizeof out, "%04d-W%02d", y, week);
  return out;
}

bool isIsoWeek(std::string_view w) {
  if (w.size() != 8 || w[4] != '-' || w[5] != 'W') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 6u, 7u})
    if (w[i] < '0' || w[i] > '9') return false;
  const int y = (w[0] - '0') * 1000 + (w[1] - '0') * 100 + (w[2] - '0') * 10 + (w[3] - '0');
  const int n = (w[6] - '0') * 10 + (w[7] - '0');
  if (y < 2000 || n < 1) return false;
  const int weeks = static_cast<int>((weekOneMonday(y + 1) - weekOneMonday(y)).count() / 7);
  return n <= weeks;
}

std::int64_t nowMs() { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); }

}  // namespace tamrix::server
