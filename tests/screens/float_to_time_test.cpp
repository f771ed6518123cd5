// Clock-style time texts: every format key, the documented quirks, and hostile values.
#include <gtest/gtest.h>

#include <limits>

#include "screens/float_to_time.h"

namespace tamrix {
namespace {

struct Case {
  float seconds;
  const char* format;
  const char* expected;
};

class FloatToTimeTable : public ::testing::TestWithParam<Case> {};

TEST_P(FloatToTimeTable, Formats) {
  const Case& c = GetParam();
  EXPECT_EQ(FloatToTime(c.seconds, c.format), c.expected) << c.seconds << " " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, FloatToTimeTable,
    ::testing::Values(
        // The thirteen keys with 75.678 s and 5.25 s.
        Case{75.678f, "00.0", "15:6"}, Case{5.25f, "00.0", "05:2"}, Case{75.678f, "#0.0", "15:6"},
        Case{5.25f, "#0.0", "5:2"}, Case{75.678f, "00.00", "15:67"}, Case{5.25f, "00.00", "05:25"},
        Case{75.678f, "00.000", "15:678"}, Case{5.25f, "00.000", "05:250"}, Case{75.678f, "#00.000", "15:678"},
        Case{5.25f, "#00.000", "05:250"}, Case{75.678f, "#0:00", "1:15"}, Case{5.25f, "#0:00", "0:05"},
        Case{75.678f, "#00:00", "01:15"}, Case{5.25f, "#00:00", "00:05"}, Case{75.678f, "0:00.0", "1:15.6"},
        Case{5.25f, "0:00.0", "0:05.2"}, Case{75.678f, "#0:00.0", "1:15.6"}, Case{5.25f, "#0:00.0", "0:05.2"},
        Case{75.678f, "0:00.00", "1:15.67"}, Case{5.25f, "0:00.00", "0:05.25"}, Case{75.678f, "#0:00.00", "1:15.67"},
        Case{5.25f, "#0:00.00", "0:05.25"}, Case{75.678f, "0:00.000", "1:15.678"}, Case{5.25f, "0:00.000", "0:05.250"},
        Case{75.678f, "#0:00.000", "1:15.678"}, Case{5.25f, "#0:00.000", "0:05.250"},
        // Minutes are never wrapped into hours; a negative value signs every field.
        Case{0.0f, "#0:00", "0:00"}, Case{600.0f, "#0:00", "10:00"}, Case{3600.0f, "#00:00", "60:00"},
        Case{-1.5f, "0:00.0", "-1:-02.-5"},
        // Float products: 59 min 59.9 s shows 90 hundredths.
        Case{3599.9f, "0:00.00", "59:59.90"},
        // Unknown keys, case and spaces matter.
        Case{5.0f, "", "error"}, Case{5.0f, "#0:00 ", "error"}, Case{5.0f, " 00.0", "error"},
        Case{5.0f, "mm:ss", "error"},
        // Beyond the integer range: whole minutes written out, no overflow.
        Case{6.0e12f, "#0:00", "99999997952:56"}, Case{std::numeric_limits<float>::infinity(), "#0:00", "error"},
        Case{-std::numeric_limits<float>::infinity(), "0:00.0", "error"},
        Case{std::numeric_limits<float>::quiet_NaN(), "00.0", "error"}));

}  // namespace
}  // namespace tamrix
