/*
 * Converts between date text and a count of days, so that moving a date is one addition: addDays()
 * parses, adds and formats again. Parsing reads digits at fixed positions and checks nothing.
 */
#include "rules/calendar_date.h"

#include <cmath>
#include <cstdio>

namespace tamrix {
namespace {

// Days from civil and back (H. Hinnant's algorithms), valid far beyond years 2000 to 9999.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4 and doe 135080; 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

int digits(std::string_view t, std::size_t at, std::size_t n) {
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) v = v * 10 + (t[at + i] - '0');
  return v;
}

}  // namespace

std::int64_t dayNumber(std::string_view date) {
  return daysFromCivil(digits(date, 0, 4), static_cast<unsigned>(digits(date, 5, 2)),
                       static_cast<unsigned>(digits(date, 8, 2)));
}

std::string dateOfDayNumber(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March: 0 gives 3, 10 gives 1.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  char out[32];
  std::snprintf(out, sizeof out, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  return out;
}

std::string utcDateOf(double secondsSinceEpoch) {
  // floor, not truncation: -1 second is day -1, 1969-12-31.
  return dateOfDayNumber(static_cast<std::int64_t>(std::floor(secondsSinceEpoch / kSecondsPerDay)));
}

std::string addDays(std::string_view date, std::int64_t days) { return dateOfDayNumber(dayNumber(date) + days); }

std::int64_t secondsToNextUtcMidnight(double secondsSinceEpoch) {
  const double day = std::floor(secondsSinceEpoch / kSecondsPerDay);
  // Exactly at midnight a full 86400 is left, not 0.
  const double left = (day + 1) * kSecondsPerDay - secondsSinceEpoch;
  return static_cast<std::int64_t>(std::ceil(left));
}

}  // namespace tamrix
