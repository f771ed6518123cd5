#pragma once
// Doubles kept as text in the settings store, and the local wall clock the ad spacing is
// measured on. Text written here reads back to the identical double; anything else read
// (empty, junk, "nan", "inf", out of range) counts as 0, so a damaged value can never
// block ads for good or throw.
#include <string>

namespace tamrix {

// The shortest decimal text that parses back to exactly `value`.
std::string DoubleToText(double value);
// The whole text as a finite double, else 0.
double TextToDouble(const std::string& text);
// Truncated toward zero; NaN gives 0, values beyond the int range give its ends.
int TruncateToInt32(double value);
// Seconds since 1970-01-01 00:00:00 of the local clock (not UTC): the engine's wall clock
// plus the local time zone's offset at that moment.
double LocalClockSeconds();

}  // namespace tamrix
