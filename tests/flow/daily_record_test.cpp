// The daily record as data: streaks counted from the days played, one ranked result a day,
// no ranked attempt for a day at or before one already begun, the bounded list, and a
// damaged stored text read as far as it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/daily_challenge.h"
#include "rules/calendar_date.h"
#include "support/param_name.h"

namespace tamrix {
namespace {

// Drives DailyRecord through its public calls, with days given as year-month-day text. The Streaks
// table plays a list of dates and puts the same questions to the live record and to a copy decoded
// from its stored form, so counting and storage are checked together. The single tests after it
// cover ranked against practice scores, unfinished attempts, the trimmed day list and unreadable
// text. The countdown formatter is checked on its own at the end.
struct StreakCase {
  const char* label;
  std::vector<const char*> finished;  // ranked attempts finished, in the order played
  // The day the questions are asked on; it may lie before the last day played.
  const char* today;
  int current;
  int best;
  bool mayRank;
};

class Streaks : public ::testing::TestWithParam<StreakCase> {};

TEST_P(Streaks, CountFromTheDatesPlayed) {
  const StreakCase& c = GetParam();
  DailyRecord r;
  for (const char* d : c.finished) {
    // Refused dates are dropped here, so a row may list repeats and earlier days: in "clock
    // forward then back" the 4th comes after the 10th and is never finished.
    if (r.mayRank(d)) r.finishRanked(d, 100);
  }
  // As stored and read back: the same.
  const DailyRecord back = DailyRecord::decode(r.encodeResults(), r.rankedThrough(), r.bestStreak());
  // The cast gives both pointers one type; a braced list mixing const and non-const pointers would
  // not compile here.
  for (const DailyRecord* x : {static_cast<const DailyRecord*>(&r), &back}) {
    EXPECT_EQ(x->currentStreak(c.today), c.current);
    EXPECT_EQ(x->bestStreak(), c.best);
    EXPECT_EQ(x->mayRank(c.today), c.mayRank);
  }
  EXPECT_FALSE(back.damaged());
}

// A run stays current while its last day is today or yesterday: the 1st and 2nd give 2 when asked
// on the 3rd, but 0 on the 4th. When today lies before the last day played, the run stands and no
// ranked attempt is allowed.
INSTANTIATE_TEST_SUITE_P(
    Dates, Streaks,
    ::testing::Values(
        StreakCase{"none", {}, "2027-01-03", 0, 0, true},
        StreakCase{"consecutive", {"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-03", 3, 3, false},
        StreakCase{"consecutive, today still open", {"2027-01-01", "2027-01-02"}, "2027-01-03", 2, 2, true},
        StreakCase{"gap", {"2027-01-01", "2027-01-02", "2027-01-04"}, "2027-01-04", 1, 2, false},
        StreakCase{"a missed day ends it", {"2027-01-01", "2027-01-02"}, "2027-01-04", 0, 2, true},
        StreakCase{"same day twice", {"2027-01-02", "2027-01-03", "2027-01-03"}, "2027-01-03", 2, 2, false},
        StreakCase{"clock back: no earlier day", {"2027-01-03", "2027-01-02", "2027-01-01"}, "2027-01-02", 1, 1, false},
        StreakCase{"clock back after a run keeps it", {"2027-01-02", "2027-01-03"}, "2027-01-01", 2, 2, false},
        StreakCase{"clock forward: a gap", {"2027-01-03", "2027-01-10"}, "2027-01-10", 1, 1, false},
        StreakCase{"clock forward then back", {"2027-01-03", "2027-01-10", "2027-01-04"}, "2027-01-04", 1, 1, false},
        StreakCase{"year end", {"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-02", 3, 3, true},
        StreakCase{"leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, 3, false},
        StreakCase{"no leap day", {"2027-02-27", "2027-02-28", "2027-03-01"}, "2027-03-01", 3, 3, false}),
    test::LabelName());

TEST(DailyRecord, TheFirstResultOfADayIsItsRankedOnePracticeOnlyRaisesTheBest) {
  DailyRecord r;
  r.finishRanked("2027-01-03", 500);
  // Called without asking mayRank, so the record itself has to turn the repeat away: 900 reaches
  // neither the ranked score nor the best.
  r.finishRanked("2027-01-03", 900);
  r.finishPractice("2027-01-03", 700);
  r.finishPractice("2027-01-03", 600);
  // Stops the test here if there is no result, since the next line dereferences it.
  ASSERT_TRUE(r.resultOf("2027-01-03"));
  EXPECT_EQ(*r.resultOf("2027-01-03"), (DailyResult{"2027-01-03", 500, 700}));
  r.finishPractice("2027-01-02", 999);  // a day without a ranked result gains nothing
  EXPECT_FALSE(r.resultOf("2027-01-02"));
}

TEST(DailyRecord, ABegunAttemptHoldsItsDayEvenUnfinished) {
  DailyRecord r;
  r.beginRanked("2027-01-03");
  EXPECT_FALSE(r.mayRank("2027-01-03"));
  EXPECT_FALSE(r.mayRank("2027-01-02"));
  EXPECT_TRUE(r.mayRank("2027-01-04"));
  EXPECT_EQ(r.currentStreak("2027-01-03"), 0) << "a day counts once its attempt is finished";
}

TEST(DailyRecord, KeepsTheLast400DaysAndTheBestStreakBeyondThem) {
  DailyRecord r;
  std::string d = "2027-01-01";
  // The first day scores 0 and still counts as played, or the run below would be 449.
  for (int i = 0; i < 450; ++i, d = addDays(d, 1)) r.finishRanked(d, i);
  ASSERT_EQ(r.days().size(), DailyRecord::kMaxDays);
  // 450 days less the 400 kept drops offsets 0 to 49, so the list starts at offset 50.
  EXPECT_EQ(r.days().front().date, addDays("2027-01-01", 50));
  EXPECT_EQ(r.days().back().date, addDays("2027-01-01", 449));
  // The list alone can prove a run of only 400 days; earlierRun carries the part that was trimmed
  // away.
  const DailyRecord back = DailyRecord::decode(r.encodeResults(), r.rankedThrough(), r.bestStreak(), r.earlierRun());
  EXPECT_EQ(back.bestStreak(), 450);
  EXPECT_EQ(back.currentStreak(addDays("2027-01-01", 450)), 450) << "the run goes on past the days kept";
  // A gap later starts a new run; the old one stays the best.
  DailyRecord after = back;
  // The last day played is offset 449, so 450 and 451 are missed and the count restarts at 1.
  after.finishRanked(addDays("2027-01-01", 452), 1);
  EXPECT_EQ(after.currentStreak(addDays("2027-01-01", 452)), 1);
  EXPECT_EQ(after.bestStreak(), 450);
}

TEST(DailyRecord, ADamagedStoredTextKeepsWhatReads) {
  struct Case {
    const char* results;
    const char* through;
    std::size_t days;
    bool damaged;
  } cases[] = {
      {"", "", 0, false},
      {"2027-01-02:10:12,2027-01-03:5:5", "2027-01-03", 2, false},
      {"2027-01-02:10:12,garbage,2027-01-03:5:5", "2027-01-03", 2, true},
      {"2027-02-30:1:1,2027-01-03:5:5", "", 1, true},
      {"2027-01-03:-4:1", "", 0, true},
      {"2027-01-03:5:5,2027-01-03:9:9", "", 1, true},
      {"2027-01-03:5:5", "yesterday", 1, true},
      {",,,", "", 0, true},
  };
  // A bad entry is dropped and reading goes on after it. An impossible date, a negative score or a
  // repeated date each cost one entry, while an unreadable "through" keeps the day but still marks
  // damage.
  for (const Case& c : cases) {
    const DailyRecord r = DailyRecord::decode(c.results, c.through, 0);
    EXPECT_EQ(r.days().size(), c.days) << c.results;
    EXPECT_EQ(r.damaged(), c.damaged) << c.results;
    // Rows that keep a day all end on 2027-01-03, so the mark must rise to it even when "through"
    // is empty or unreadable.
    if (c.days) {
      EXPECT_EQ(r.rankedThrough(), "2027-01-03") << "the latest day played was begun";
    }
  }
}

TEST(DailyRecord, CountdownText) {
  // A full day shows as 24 hours and does not wrap to zero; a negative time, below, is held at
  // zero.
  EXPECT_EQ(formatCountdown(86400), "24:00:00");
  EXPECT_EQ(formatCountdown(3661), "01:01:01");
  EXPECT_EQ(formatCountdown(1), "00:00:01");
  EXPECT_EQ(formatCountdown(-5), "00:00:00");
}

}  // namespace
}  // namespace tamrix
