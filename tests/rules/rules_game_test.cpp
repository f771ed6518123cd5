/*
 * Checks the deal and the rules of a game directly, without replays or a scene. Most games start
 * from gameAt, which sets up a drawn board, a chosen offer and a score, so each outcome can be
 * worked out by hand. The numbers in an offer are indexes into the small set: 0 Dot, 1 Bar3H, 2
 * Corner. Only the Dot has a weight, so every newly dealt piece is a 0.
 */
#include "rules/rules_game.h"

#include <gtest/gtest.h>

#include "rules/deal.h"
#include "rules_fixture.h"

namespace tamrix {
namespace {

using test::gameAt;
using test::smallSet;

TEST(Deal, ASeedDealsTheSamePiecesEveryTime) {
  std::vector<int> w(29, 3);
  w[4] = 20;
  Deal a(w, 42), b(w, 42), c(w, 43);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 200; ++i) da.push_back(a.next()), db.push_back(b.next()), dc.push_back(c.next());
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
}

TEST(Deal, WeightsBelowTheDrawFallBackToAUniformPick) {
  // All weights 0: r = 0 picks the first, any other r falls back to the uniform draw.
  Deal d(std::vector<int>(5, 0), 7);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 500; ++i) ++seen[static_cast<std::size_t>(d.next())];
  // An even spread would give each of the five about 100 of the 500 draws. The seed is fixed, so
  // the result is the same on every run.
  for (int n : seen) EXPECT_GT(n, 50);
}

TEST(RulesGame, ANewGameOffersThreeDealtPieces) {
  RulesGame g(smallSet(), 9);
  EXPECT_EQ(g.offer(), (RulesGame::Offer{0, 0, 0}));
  EXPECT_FALSE(g.over());
  EXPECT_EQ(g.score(), 0);
}

struct IllegalCase {
  const char* name;
  int slot, row, column;
  MoveError error;
};

class RulesGameIllegal : public ::testing::TestWithParam<IllegalCase> {};

TEST_P(RulesGameIllegal, IsRefusedAndChangesNothing) {
  // Bar3H in slot 0, slot 1 empty, Dot in slot 2 (the restore closes up: slot 2 empties).
  RulesGame g = gameAt({"#........."}, {1, 2, -1});
  // The -1 is an empty slot, which the game fills from the deal with a Dot.
  ASSERT_EQ(g.offer(), (RulesGame::Offer{1, 2, 0}));
  const auto& c = GetParam();
  const RulesGame before = g;
  const PlaceOutcome o = g.place(c.slot, c.row, c.column);
  EXPECT_EQ(o.error, c.error);
  EXPECT_EQ(g.score(), before.score());
  EXPECT_EQ(g.offer(), before.offer());
  EXPECT_TRUE(g.moves().empty());
}

// The bar at column 8 would cover 8, 9 and 10, one past the last column. The Dot cases step off
// the board at row 10 and at column -1.
INSTANTIATE_TEST_SUITE_P(Moves, RulesGameIllegal,
                         ::testing::Values(IllegalCase{"SlotBelow", -1, 5, 5, MoveError::noSuchSlot},
                                           IllegalCase{"SlotAbove", 3, 5, 5, MoveError::noSuchSlot},
                                           IllegalCase{"OccupiedCell", 0, 0, 0, MoveError::occupied},
                                           IllegalCase{"BarOverTheRightEdge", 0, 0, 8, MoveError::offBoard},
                                           IllegalCase{"CellOffTheBoard", 2, 10, 0, MoveError::offBoard},
                                           IllegalCase{"NegativeColumn", 2, 0, -1, MoveError::offBoard}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RulesGame, ARowAndAColumnTogetherScoreSquaresPlusThirtyAndTwoCoins) {
  // Row 0 and column 0 are full but for (0, 0).
  std::vector<std::string> rows{".#########"};
  for (int r = 1; r < 10; ++r) rows.push_back("#.........");
  RulesGame g = gameAt(rows, {0, 0, 0}, 5);
  const PlaceOutcome o = g.place(0, 0, 0);
  ASSERT_TRUE(o);
  EXPECT_EQ(o.cleared.rows, std::vector<int>{0});
  EXPECT_EQ(o.cleared.columns, std::vector<int>{0});
  // One point for the placed square and 30 for two lines at once. The corner cell belongs to both
  // lines, so both must be found before anything is cleared.
  EXPECT_EQ(o.points, 1 + 30);
  EXPECT_EQ(o.coins, 2);
  EXPECT_EQ(g.score(), 5 + 31);
  EXPECT_EQ(g.lines(), 2);
  for (std::size_t i = 0; i < g.board().cellCount(); ++i) EXPECT_FALSE(g.board().filled(i)) << i;
}

TEST(RulesGame, ThePiecesBehindAPlacedOneSlideDownAndTheLastSlotIsDealt) {
  RulesGame g = gameAt({}, {1, 2, 1});
  ASSERT_TRUE(g.place(0, 5, 0));
  // Slot 0 is taken, so 2 and 1 move down and a Dot is dealt into the last slot. Taking slot 1
  // next leaves the 2 in front where it is.
  EXPECT_EQ(g.offer(), (RulesGame::Offer{2, 1, 0}));
  ASSERT_TRUE(g.place(1, 0, 0));
  EXPECT_EQ(g.offer(), (RulesGame::Offer{2, 0, 0}));
  ASSERT_TRUE(g.place(2, 9, 9));
  EXPECT_EQ(g.offer(), (RulesGame::Offer{2, 0, 0}));
  EXPECT_EQ(g.moves(), (std::vector<Move>{{0, 5, 0}, {1, 0, 0}, {2, 9, 9}}));
}

TEST(RulesGame, TheGameIsOverWhenNoOfferedPieceFitsAndRefusesMoreMoves) {
  // Single holes only: a Dot fits, a Bar3H nowhere.
  std::vector<std::string> rows(10, "##########");
  // The holes of the two rows alternate, so no two of them touch by a side. Rows 2 to 9 are full
  // from the start and stay so, because lines are cleared only by a placed piece.
  rows[0] = "#.#.#.#.#.";
  rows[1] = ".#.#.#.#.#";
  EXPECT_FALSE(gameAt(rows, {1, 1, 0}).over());
  RulesGame stuck = gameAt(rows, {1, 1, 1});
  EXPECT_TRUE(stuck.over());
  // The bar would also hit the filled cell at column 2, but the end of the game is reported ahead
  // of that.
  EXPECT_EQ(stuck.place(0, 0, 1).error, MoveError::gameOver);
  EXPECT_TRUE(stuck.moves().empty());
}

}  // namespace
}  // namespace tamrix
