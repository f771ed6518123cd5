/*
 * Converts doubles to text and back for storage, narrows them to int, and reads the local clock.
 * Writing searches for the shortest exact digits and then places the decimal point by hand;
 * reading accepts a value only if the whole text parses.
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
  // The shortest digits that read back exactly, written out in plain decimals (a time is
  // "1800000000", never "1.8e+09"); only magnitudes no stored time reaches use an exponent,
  // as "1E+15" and "1E-05". (printf, not to_chars: the browser's library has no float one.)
  char buf[40];
  // Precision counts digits after the first, so 16 means 17 significant digits, enough for any
  // double to read back exactly; 0.1 already stops at 0 with "1e-01".
  for (int precision = 0; precision <= 16; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  const std::string sci(buf);  // [-]d[.ddd]e(+|-)XX
  const std::size_t e = sci.find('e');
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const bool negative = sci[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  const std::string sign = negative ? "-" : "";
  if (exponent < -5 || exponent >= 15) {
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    return sign + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") +
           (exponent < 0 ? "E-" : "E+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
  }
  // For 0.025 the digits are "25" and the exponent is -2, so one zero goes between the point and
  // the digits.
  if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  // 1800000000 has digits "18" and exponent 9: ten whole places, so eight zeros are added.
  if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
  // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
  return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

double TextToDouble(const std::string& text) {
  if (text.empty()) return 0;
  const char c = text.front();
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return 0;  // no blanks, no "nan"
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Trailing characters fail the end test, so "12abc" gives 0; an overflow such as "1e999" parses
  // to infinity and gives 0 too.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return 0;
  return v;
}

int TruncateToInt32(double value) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast because converting an out-of-range double to int is
  // undefined behaviour.
  if (value >= static_cast<double>(kMax)) return kMax;
  if (value <= static_cast<double>(kMin)) return kMin;
  return static_cast<int>(value);
}

double LocalClockSeconds() {
  const double utc = Time::wallClock();
  const std::time_t whole = static_cast<std::time_t>(std::floor(utc));
  std::tm local{};
  if (!localtime_r(&whole, &local)) return utc;
  // The offset is added to the unrounded time, so fractions of a second survive; at UTC+1 it is
  // 3600.
  return utc + static_cast<double>(local.tm_gmtoff);
}

}  // namespace tamrix
