/*
 * Plays games, writes them out as replay text, and checks that decoding and verifying that text
 * gives back the same result. Replay::of takes the moves and the claimed result from a game,
 * encode turns them into lines, decodeReplay checks their form, and verify plays them again with a
 * piece set. Refusals are split the same way: malformed text has to fail in decodeReplay, while
 * well-formed text with a false or impossible content has to pass it and fail in verify. Most
 * cases are made by changing one detail of a single good replay.
 */
#include "rules/replay.h"

#include <gtest/gtest.h>

#include "rules/random_stream.h"
#include "rules_fixture.h"

namespace tamrix {
namespace {

// Loads the pieces from the asset folder in the source tree, so a broken template file shows up
// here as a non-empty error.
std::shared_ptr<const PieceSet> realSet() {
  std::string error;
  auto set = std::make_shared<const PieceSet>(
      PieceSet::fromFolder(std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos", error));
  EXPECT_EQ(error, "");
  return set;
}

// A whole game of legal moves: each move a random fitting one, drawn from a stream of its own.
RulesGame playOut(std::shared_ptr<const PieceSet> set, std::uint64_t seed, int maxMoves = 100000) {
  // The choice of moves draws from its own stream, so it can't disturb the game's deal, which
  // verify has to reproduce from the seed alone.
  RulesGame g(set, seed);
  RandomStream pick(seed ^ 0x5eed);
  while (!g.over() && static_cast<int>(g.moves().size()) < maxMoves) {
    const std::vector<Move> legal = g.legalMoves();
    // A game that isn't over has at least one legal move, so the list is never empty here. The
    // upper end of range has to be exclusive for the index to stay inside it.
    g.place(legal[static_cast<std::size_t>(pick.range(0, static_cast<int>(legal.size())))]);
  }
  return g;
}

TEST(Replay, AGameEncodedDecodedAndVerifiedGivesItsOwnResult) {
  const auto set = realSet();
  ASSERT_EQ(set->size(), PieceSet::kOffered);
  // The last seed is the largest 64-bit value, which would not survive a trip through a signed
  // integer or a double.
  for (std::uint64_t seed : {1ull, 2ull, 18446744073709551615ull}) {
    const RulesGame g = playOut(set, seed);
    const std::string text = Replay::of(g, {}).encode();
    const ReplayDecode d = decodeReplay(text);
    ASSERT_TRUE(d.ok) << d.error;
    // Encoding the decoded replay again must give the same text, so nothing is lost or normalised
    // on the way.
    EXPECT_EQ(d.replay.encode(), text);
    const VerifyResult v = verify(d.replay, set);
    ASSERT_TRUE(v.ok) << v.error;
    EXPECT_TRUE(v.ranked);
    EXPECT_TRUE(v.over);
    EXPECT_EQ(v.score, g.score());
    EXPECT_EQ(v.lines, g.lines());
    EXPECT_EQ(v.moves, static_cast<int>(g.moves().size()));
  }
}

TEST(Replay, TheTextIsTheDocumentedFormat) {
  RulesGame g(test::smallSet(), 77);
  ASSERT_TRUE(g.place(0, 0, 0));
  ASSERT_TRUE(g.place(2, 9, 8));
  Replay r = Replay::of(g, {GameMode::Kind::daily, "2027-01-03"});
  // Each move is three digits, slot, row and column: 0,0,0 and 2,9,8 make 000298. Every dealt
  // piece in the small set is a Dot, so two moves score one point each and clear nothing.
  EXPECT_EQ(r.encode(), "tamrix-replay 1\nrules 1\ntemplates " + test::smallSet()->hashText() +
                            "\nmode daily 2027-01-03\nseed 77\nmoves 2\n000298\nclaim score 2 lines 0 moves 2\n");
}

TEST(Replay, APickedUpGameReplaysFromItsStartAndIsNeverRanked) {
  RulesGame g = test::gameAt({"#########."}, {1, 0, 2}, 40);
  // Slot 1 holds the Dot, which fills the last gap in row 0. That gives 1 point for the square and
  // 10 for the line on top of the starting 40.
  ASSERT_TRUE(g.place(1, 0, 9));
  const Replay r = Replay::of(g, {});
  const std::string text = r.encode();
  // The start line holds the score, all 100 cells row by row from the top, and the offered pieces
  // by name.
  EXPECT_NE(text.find("start 40 #########." + std::string(90, '.') + " Bar3H Dot Corner\n"), std::string::npos);
  const ReplayDecode d = decodeReplay(text);
  ASSERT_TRUE(d.ok) << d.error;
  const VerifyResult v = verify(d.replay, test::smallSet());
  ASSERT_TRUE(v.ok) << v.error;
  EXPECT_FALSE(v.ranked);
  EXPECT_EQ(v.score, 40 + 1 + 10);
}

// One changed replay and the refusal it should meet, used by both suites below. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct BadText {
  const char* name;
  std::string text;
  const char* error;  // a part of the message
};

// The text the bad cases are cut from. Its lines are: 1 format, 2 rules, 3 templates, 4 mode, 5
// seed, 6 move count, 7 the move 011, 8 the claim. The line numbers in the expected messages count
// on this.
std::string good() {
  RulesGame g(test::smallSet(), 5);
  g.place(0, 1, 1);
  return Replay::of(g, {}).encode();
}

// Changes only the first occurrence. The text must contain from: otherwise find gives npos and
// replace throws.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

class ReplayDecodeRefuses : public ::testing::TestWithParam<BadText> {};

TEST_P(ReplayDecodeRefuses, WithOneClearLine) {
  const ReplayDecode d = decodeReplay(GetParam().text);
  EXPECT_FALSE(d.ok);
  EXPECT_NE(d.error.find(GetParam().error), std::string::npos) << d.error;
  EXPECT_EQ(d.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReplayDecodeRefuses,
    ::testing::Values(BadText{"Empty", "", "not a replay"}, BadText{"Garbled", "\x01\xff garbage\n", "not a replay"},
                      BadText{"Truncated", good().substr(0, good().size() - 20), "line 8"},
                      BadText{"NoFinalNewline", good().substr(0, good().size() - 1), "line 8"},
                      BadText{"FutureFormat", replaced(good(), "tamrix-replay 1", "tamrix-replay 2"),
                              "format version 2"},
                      BadText{"BadSeed", replaced(good(), "seed 5", "seed 18446744073709551616"), "seed"},
                      BadText{"NegativeZero", replaced(good(), "rules 1", "rules -0"), "rules"},
                      BadText{"LeadingZero", replaced(good(), "seed 5", "seed 05"), "seed"},
                      BadText{"BadDate", replaced(good(), "mode classic", "mode daily 2027-02-29"), "mode"},
                      BadText{"MovesShort", replaced(good(), "moves 1", "moves 2"), "line 7: expected 2 moves"},
                      BadText{"MoveNotDigits", replaced(good(), "\n011\n", "\n0x1\n"), "three digits"},
                      BadText{"TrailingText", good() + "more\n", "after the claim"},
                      BadText{"Oversized", good() + std::string(70000, '#'), "larger than 65536"}),
    [](const auto& p) { return std::string(p.param.name); });

class ReplayVerifyRefuses : public ::testing::TestWithParam<BadText> {};

// The text must decode first; otherwise the case would test the decoder and not verify.
TEST_P(ReplayVerifyRefuses, NamingTheFault) {
  const ReplayDecode d = decodeReplay(GetParam().text);
  ASSERT_TRUE(d.ok) << d.error;
  const VerifyResult v = verify(d.replay, test::smallSet());
  EXPECT_FALSE(v.ok);
  EXPECT_FALSE(v.ranked);
  EXPECT_NE(v.error.find(GetParam().error), std::string::npos) << v.error;
}

// OccupiedCell needs two replacements: the inner one doubles the move and its count, after which
// the first "moves 1" left is the claim's. The second move then aims a newly dealt Dot at the cell
// just filled.
INSTANTIATE_TEST_SUITE_P(
    Replays, ReplayVerifyRefuses,
    ::testing::Values(
        BadText{"OccupiedCell", replaced(replaced(good(), "moves 1\n011", "moves 2\n011011"), "moves 1\n", "moves 2\n"),
                "move 2 (slot 0, row 1, column 1): occupied cell"},
        BadText{"NoSuchSlot", replaced(good(), "\n011\n", "\n311\n"), "move 1 (slot 3, row 1, column 1): no such slot"},
        BadText{"FalseScore", replaced(good(), "claim score 1", "claim score 900"), "differs from the replay (score 1"},
        BadText{"FalseMoves", replaced(good(), "lines 0 moves 1", "lines 0 moves 0"), "differs"},
        BadText{"OtherRules", replaced(good(), "rules 1", "rules 7"), "rules version 7"},
        BadText{"OtherTemplates", replaced(good(), test::smallSet()->hashText(), "0123456789abcdef"),
                "template set differs"},
        BadText{"DailyOfAnotherSeed", replaced(good(), "mode classic", "mode daily 2027-01-03"), "not the daily seed"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Replay, AMoveAfterGameOverIsRefused) {
  std::vector<std::string> rows(10, "##########");
  rows[0] = "#.#.#.#.#.";
  rows[1] = ".#.#.#.#.#";
  RulesGame g = test::gameAt(rows, {1, 1, 1});
  Replay r = Replay::of(g, {});
  // The move is added by hand, since place would refuse it and record nothing. The claimed count
  // is raised to match.
  r.moves.push_back({0, 0, 1});
  r.claimedMoves = 1;
  const VerifyResult v = verify(r, test::smallSet());
  EXPECT_EQ(v.error, "move 1 (slot 0, row 0, column 1): a move after game over");
  // failedMove counts from 0, while the message counts from 1.
  EXPECT_EQ(v.failedMove, 0);
}

TEST(DailySeed, IsTheHashOfTheDateAndOnlyRealDatesCount) {
  EXPECT_EQ(dailySeed("2027-01-03"), dailySeed("2027-01-03"));
  EXPECT_NE(dailySeed("2027-01-03"), dailySeed("2027-01-04"));
  for (const char* ok : {"2027-01-03", "2028-02-29", "2000-12-31"}) EXPECT_TRUE(isCalendarDate(ok)) << ok;
  // The last real date here, 1999-12-31, is refused too, though 2000-12-31 is accepted above.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "27-01-03", "2027-1-3x", "1999-12-31", ""})
    EXPECT_FALSE(isCalendarDate(bad)) << bad;
}

}  // namespace
}  // namespace tamrix
