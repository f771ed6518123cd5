#pragma once
// UTC calendar days and ISO weeks for the boards: the daily is a day "YYYY-MM-DD", the weekly
// an ISO week "YYYY-Www" (Monday to Sunday, UTC).
#include <cstdint>
#include <string>
#include <string_view>

namespace tamrix::server {

// The UTC date of a moment given in milliseconds since the epoch.
std::string utcDate(std::int64_t unixMs);
// The ISO week of a calendar date (isCalendarDate must hold).
std::string isoWeekOf(std::string_view date);
// A week written YYYY-Www that exists (week 53 only in years that have one).
bool isIsoWeek(std::string_view week);
std::int64_t nowMs();

}  // namespace tamrix::server
