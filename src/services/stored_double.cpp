#include "services/stored_double.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>

#include "platform/time/time.h"

namespace tamrix {

std::string DoubleToText(double value) {
  if (!std::isfinite(value)) return "0";
  // The shortest digits that read back exactly, written out in plain decimals (a time is
  // "1800000000", never "1.8e+09"); only magnitudes no stored time reaches use an exponent,
  // as "1E+15" and "1E-05".
  char buf[64];
  const auto sci = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view digits(buf, static_cast<std::size_t>(sci.ptr - buf));
  const std::size_t e = digits.find('e');
  int exponent = 0;
  const char* at = digits.data() + e + 1;
  if (*at == '+') ++at;  // from_chars takes a minus sign only
  std::from_chars(at, digits.data() + digits.size(), exponent);
  if (exponent >= -5 && exponent < 15) {
    const auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, fixed.ptr);
  }
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  return std::string(digits.substr(0, e)) + (exponent < 0 ? "E-" : "E+") + (magnitude.size() < 2 ? "0" : "") +
         magnitude;
}

double TextToDouble(const std::string& text) {
  if (text.empty()) return 0;
  const char c = text.front();
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return 0;  // no blanks, no "nan"
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return 0;
  return v;
}

int TruncateToInt32(double value) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (std::isnan(value)) return 0;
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
