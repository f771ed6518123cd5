/*
 * Converts finite doubles to text and back without loss, and narrows doubles to ints; each reader
 * maps what it cannot represent to a fixed value instead of failing.
 */
#include "services/stored_double.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/time/time.h"

namespace tamrix {

std::string DoubleToText(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[40];
  // %.17g always reads back exactly; the first shorter precision that does is the text.
  for (int precision = 1; precision <= 17; ++precision) {
    // 0.1 already passes at precision 1, while 1.0 / 3 needs 16 digits.
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

double TextToDouble(const std::string& text) {
  if (text.empty()) return 0;
  const char c = text.front();
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return 0;  // no blanks, no "nan"
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end test turns away "12x"; the finite test catches "1e999", which strtod returns as
  // infinity.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return 0;
  return v;
}

int TruncateToInt32(double value) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (std::isnan(value)) return 0;
  // Clamped before the cast, because converting an out-of-range double to int is undefined.
  if (value >= static_cast<double>(kMax)) return kMax;
  if (value <= static_cast<double>(kMin)) return kMin;
  return static_cast<int>(value);
}

double LocalClockSeconds() {
  const double utc = Time::wallClock();
  const std::time_t whole = static_cast<std::time_t>(std::floor(utc));
  std::tm local{};
  if (!localtime_r(&whole, &local)) return utc;
  return utc + static_cast<double>(local.tm_gmtoff);
}

}  // namespace tamrix
