#include "screens/float_to_time.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace tamrix {
namespace {

enum Arg { S, M, F1, F2, F3 };

struct Field {
  Arg arg;
  const char* digits;  // "0" = always written, "#" = written when significant
};

struct TimeFormat {
  const char* key;
  Field fields[3];
  int count;
  const char* separators[2];  // text between fields
};

// The seconds-only formats separate seconds and fraction with a colon, as players of the
// earlier versions have always seen them.
constexpr std::array<TimeFormat, 13> kFormats{{
    {"00.0", {{S, "00"}, {F1, "0"}}, 2, {":", ""}},
    {"#0.0", {{S, "#0"}, {F1, "0"}}, 2, {":", ""}},
    {"00.00", {{S, "00"}, {F2, "00"}}, 2, {":", ""}},
    {"00.000", {{S, "00"}, {F3, "000"}}, 2, {":", ""}},
    {"#00.000", {{S, "#00"}, {F3, "000"}}, 2, {":", ""}},
    {"#0:00", {{M, "#0"}, {S, "00"}}, 2, {":", ""}},
    {"#00:00", {{M, "#00"}, {S, "00"}}, 2, {":", ""}},
    {"0:00.0", {{M, "0"}, {S, "00"}, {F1, "0"}}, 3, {":", "."}},
    {"#0:00.0", {{M, "#0"}, {S, "00"}, {F1, "0"}}, 3, {":", "."}},
    {"0:00.00", {{M, "0"}, {S, "00"}, {F2, "00"}}, 3, {":", "."}},
    {"#0:00.00", {{M, "#0"}, {S, "00"}, {F2, "00"}}, 3, {":", "."}},
    {"0:00.000", {{M, "0"}, {S, "00"}, {F3, "000"}}, 3, {":", "."}},
    {"#0:00.000", {{M, "#0"}, {S, "00"}, {F3, "000"}}, 3, {":", "."}},
}};

// A whole float value with a digit pattern: at least as many digits as the pattern has
// zeros, every digit of larger values, one minus sign per negative field.
std::string formatWhole(float v, const char* pattern) {
  int minDigits = 0;
  for (const char* p = pattern; *p; ++p)
    if (*p == '0') ++minDigits;
  const bool negative = v < 0;  // a negative zero prints as zero
  char buf[64];
  // %.0f prints the exact integer a float holds, however large, with no overflow.
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(v)));
  std::string digits = buf;
  if (digits == "0" && minDigits == 0) digits.clear();
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string FloatToTime(float t, std::string_view format) {
  const TimeFormat* f = nullptr;
  for (const auto& candidate : kFormats)
    if (format == candidate.key) f = &candidate;
  if (!f || !std::isfinite(t)) return "error";

  // All in 32-bit floats: fractions come from float products, as the format promises.
  float values[5];
  values[M] = std::floor(t / 60.0f);
  values[S] = std::fmod(std::floor(t), 60.0f);
  values[F1] = std::floor(std::fmod(t * 10.0f, 10.0f));
  values[F2] = std::floor(std::fmod(t * 100.0f, 100.0f));
  values[F3] = std::floor(std::fmod(t * 1000.0f, 1000.0f));

  std::string out;
  for (int i = 0; i < f->count; ++i) {
    if (i > 0) out += f->separators[i - 1];
    out += formatWhole(values[f->fields[i].arg], f->fields[i].digits);
  }
  return out;
}

}  // namespace tamrix
