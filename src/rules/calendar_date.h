#pragma once
// UTC calendar dates written YYYY-MM-DD, as the daily names its days: the date of a moment,
// the day before or after, and the days between two dates. Plain arithmetic on the
// proleptic Gregorian calendar, so the desktop, the browser and a server agree.
#include <cstdint>
#include <string>
#include <string_view>

namespace tamrix {

constexpr std::int64_t kSecondsPerDay = 86400;

// The UTC date of a moment given as seconds since the Unix epoch.
std::string utcDateOf(double secondsSinceEpoch);
// Days since 1970-01-01 of a date; the date must pass isCalendarDate.
std::int64_t dayNumber(std::string_view date);
std::string dateOfDayNumber(std::int64_t days);
// `date` moved by `days` (negative goes back).
std::string addDays(std::string_view date, std::int64_t days);
// Whole seconds from the moment to the next 00:00 UTC (1 to 86400).
std::int64_t secondsToNextUtcMidnight(double secondsSinceEpoch);

}  // namespace tamrix
