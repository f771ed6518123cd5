// The daily's shared text for fixed replays: the first line, one square a group of moves
// coloured by the lines it cleared, longer games in larger groups, and a replay that cannot
// be played on the set gives the first line alone.
#include <gtest/gtest.h>

#include <string>

#include "flow/daily_share.h"
#include "rules/replay.h"
#include "rules/rules_fixture.h"

namespace tamrix {
namespace {

// Dots (the small set deals nothing else) row by row from the top: every tenth move clears.
Replay dotsInRows(int moves) {
  RulesGame game(test::smallSet(), 7);
  for (int i = 0; i < moves; ++i) EXPECT_TRUE(game.place(0, (i / 10) % 10, i % 10)) << i;
  return Replay::of(game, {GameMode::Kind::daily, "2027-01-03"});
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(DailyShare, AFixedReplayGivesItsText) {
  // 23 dots, rows 0 and 1 cleared by moves 10 and 20: 23 + 2 x 10 points.
  EXPECT_EQ(dailyShareText(dotsInRows(23), test::smallSet(), 12),
            "Tamrix daily 2027-01-03 \u00B7 43 \u00B7 \U0001F525"
            "12\n"
            "\u2B1B\U0001F7E9\u2B1B\U0001F7E9\u2B1B");
  EXPECT_EQ(dailyShareText(dotsInRows(0), test::smallSet(), 0), "Tamrix daily 2027-01-03 \u00B7 0")
      << "no streak, no moves: the first line alone";
}

TEST(DailyShare, ALongGameKeepsToFiftySquaresInRowsOfTen) {
  const std::string text = dailyShareText(dotsInRows(600), test::smallSet(), 3);
  // 600 moves in groups of 12: 50 squares, five rows; each group holds one clear or two.
  EXPECT_EQ(count(text, "\n"), 5u);
  EXPECT_EQ(count(text, "\U0001F7E9") + count(text, "\U0001F7E8"), 50u);
  EXPECT_EQ(count(text, "\U0001F7E8"), 10u) << "the groups ending at moves 60, 120, ... hold two clears";
}

TEST(DailyShare, AReplayOfAnotherSetGivesTheFirstLineAlone) {
  Replay r = dotsInRows(23);
  r.templates = "0000000000000000";
  EXPECT_EQ(dailyShareText(r, test::smallSet(), 1),
            "Tamrix daily 2027-01-03 \u00B7 43 \u00B7 \U0001F525"
            "1");
  EXPECT_EQ(dailyShareText(dotsInRows(23), nullptr, 1),
            "Tamrix daily 2027-01-03 \u00B7 43 \u00B7 \U0001F525"
            "1");
}

}  // namespace
}  // namespace tamrix
