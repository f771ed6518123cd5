// The saved game: the stored strings the writer makes, the round trip through the settings
// (and through an engine restart), and the restore's answer to every kind of bad stored text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../pieces/spawner_test_scene.h"
#include "flow/game_state_serializer.h"
#include "platform/settings/settings_format.h"
#include "platform/settings/settings_store.h"
#include "support/saved_game.h"

namespace tamrix {
namespace {

using R = SavedGameRestoreResult;

// The separator goes before each part except the first, so n parts give n - 1 separators and an
// empty list gives "". That matters below, where a single extra ";" is a case of its own.
std::string join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

// A board string with the given cells filled by `name`, all others empty.
std::string boardString(const std::vector<std::pair<int, std::string>>& filled, int cells = 100) {
  // A cell starts as "0,null" and a filled one is overwritten with "1,<name>": boardString({{1,
  // "Dot1"}}, 3) gives "0,null;1,Dot1;0,null". The index is not checked, so it must lie below
  // `cells`.
  std::vector<std::string> t(static_cast<std::size_t>(cells), "0,null");
  for (const auto& [i, name] : filled) t[static_cast<std::size_t>(i)] = "1," + name;
  return join(t, ";");
}

// Sets the flag and the name together, because a stored cell is made of both, as in "1,Bar2H". It
// writes to the cell directly, so neither the offer nor the score changes.
void fill(test::SpawnerScene& s, int cell, const std::string& name) {
  s.grid->gridPieces[static_cast<std::size_t>(cell)]->SetFilled(true);
  s.grid->gridPieces[static_cast<std::size_t>(cell)]->SetTetrimoThatFillsMe(name);
}

TEST(SavedGame, FreshStartWritesEmptyBoardThreeNamesAndZero) {
  test::SpawnerScene s;
  s.spawner->Reset(true);
  GameStateSerializer::SaveCurrentState(*s.grid, *s.spawner, *s.score);
  GameStateSerializer::HasToResumeGameState(true);
  const std::string board = s.engine.settings().get("LAST_GRID_STATE", "");
  EXPECT_EQ(board, boardString({}));
  // 100 records need 99 separators; a trailing ";" would make it 100.
  EXPECT_EQ(std::count(board.begin(), board.end(), ';'), 99);
  // The fresh offer is not fixed by this test, so the stored names are compared with the scene's
  // own rather than with literals.
  const auto offer = GameStateSerializer::SplitOfferString(s.engine.settings().get("LAST_SPAWNER_STATE", ""));
  ASSERT_EQ(offer.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(offer[static_cast<std::size_t>(i)], s.offerNames()[static_cast<std::size_t>(i)]);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(s.engine.settings().get("LAST_SCORE", -1), 0);
  EXPECT_EQ(s.engine.settings().get("LOAD_GAME_STATE", -1), 1);
  EXPECT_TRUE(GameStateSerializer::HasToResumeGameState());
}

TEST(SavedGame, DefaultsWhenNothingIsStored) {
  test::SpawnerScene s;
  EXPECT_FALSE(GameStateSerializer::HasToResumeGameState());
  const auto board = GameStateSerializer::LoadGridConfiguration();  // "0": one record, no ","
  ASSERT_EQ(board.size(), 1u);
  EXPECT_FALSE(board[0].IsWellFormed());
  // With nothing stored the offer reads as one "null" piece, not as an empty list.
  EXPECT_EQ(GameStateSerializer::LoadSpawnerConfiguration(), std::vector<std::string>{"null"});
  EXPECT_EQ(GameStateSerializer::LoadLastScore(), 0);
}

TEST(SavedGame, RoundTripReproducesBoardOfferAndScore) {
  test::SpawnerScene s;
  // The empty middle name leaves a gap in the offer. It is stored as the word "null" and must come
  // back as a gap, with the pieces on both sides still in their places.
  s.offer({"Bar2H", "", "Square4"});
  fill(s, 0, "Bar2H");
  fill(s, 1, "Bar2H");
  fill(s, 57, "L4Up");
  s.score->score = 12;
  GameStateSerializer::SaveCurrentState(*s.grid, *s.spawner, *s.score);
  EXPECT_EQ(s.engine.settings().get("LAST_SPAWNER_STATE", ""), "Bar2H,null,Square4");
  const auto savedBoard = s.boardNames();

  // A new game in between, then the restore puts the saved one back.
  s.grid->ClearGrid();
  s.spawner->Reset(true);
  // Board, offer and score are all changed before the restore, so a restore that skipped one of
  // them could not pass on leftovers. The resume flag is not set in this test: RestoreSavedGame
  // works without it.
  s.score->score = 0;
  ASSERT_EQ(GameStateSerializer::RestoreSavedGame(*s.grid, *s.spawner, s.score), R::restored);
  EXPECT_EQ(s.boardNames(), savedBoard);
  EXPECT_EQ(s.offerNames(), (std::vector<std::string>{"Bar2H", "", "Square4"}));
  EXPECT_EQ(s.score->score, 12);
  EXPECT_TRUE(s.invariantHolds());
  for (const auto& c : s.grid->gridPieces) EXPECT_TRUE(c->isTutorialFillable);
}

// Runs the table against the same running game. Only a bad board refuses the restore, and then
// board, offer and score must all stay as they were. A bad offer never refuses it: a piece that
// cannot be used becomes a gap.
TEST(SavedGame, StoredStringsAreNeverTrusted) {
  // `offerAfter` is read only when the restore succeeds, so refused cases leave it empty.
  struct Case {
    const char* what;
    std::string board;
    std::string offer;
    R expected;
    std::vector<std::string> offerAfter;  // when restored
  };
  const std::string good = boardString({{5, "Dot1"}});
  // The largest strings the store holds (with room for the offer's leading names).
  const std::string huge(kMaxSettingsValueBytes - 64, 'x');
  // The length of the board is judged before its last record. A trailing ";" adds an empty record:
  // after 100 good ones it is number 101 and the answer is boardTooLong, while after "0,null" it
  // is the second and the answer is malformedBoard. The huge text of "x" has no separator, so it
  // is one malformed record. In the offers, names past the third are dropped and missing ones
  // become gaps.
  const Case cases[] = {
      {"the stored defaults", "0", "null", R::malformedBoard, {}},
      {"empty board string", "", "Dot1,Dot1,Dot1", R::malformedBoard, {}},
      {"trailing ; on a full board", good + ";", "Dot1,Dot1,Dot1", R::boardTooLong, {}},
      {"trailing ; on a short board", "0,null;", "Dot1,Dot1,Dot1", R::malformedBoard, {}},
      {"one token too many", good + ";0,null", "Dot1,Dot1,Dot1", R::boardTooLong, {}},
      {"fewer tokens: the rest stays as it is",
       "1,Dot1;0,null",
       "Dot1,Dot1,Dot1",
       R::restored,
       {"Dot1", "Dot1", "Dot1"}},
      {"unknown board name", boardString({{3, "Nope"}}), "Dot1,Dot1,Dot1", R::unknownBoardTemplate, {}},
      {"board name climbing out", boardString({{3, "../x"}}), "Dot1,Dot1,Dot1", R::unknownBoardTemplate, {}},
      {"board name with a suffix",
       "1,Dot1,extra;" + boardString({}, 99),
       "Dot1,Dot1,Dot1",
       R::restored,
       {"Dot1", "Dot1", "Dot1"}},
      {"huge board string", huge, "Dot1,Dot1,Dot1", R::malformedBoard, {}},
      {"huge board of separators", std::string(kMaxSettingsValueBytes, ';'), "Dot1,Dot1,Dot1", R::boardTooLong, {}},
      {"offer all null", good, "null,null,null", R::restored, {"", "", ""}},
      {"offer empty", good, "", R::restored, {"", "", ""}},
      {"offer unknown names", good, "Nope,../x,Dot1/../Dot1", R::restored, {"", "", ""}},
      {"offer huge", good, huge, R::restored, {"", "", ""}},
      {"offer with one unknown name", good, "Nope,Dot1,null", R::restored, {"", "Dot1", ""}},
      {"offer too few", good, "Square4", R::restored, {"Square4", "", ""}},
      {"offer too many", good, "Dot1,Bar2H,Square4,L4Up," + huge, R::restored, {"Dot1", "Bar2H", "Square4"}},
      {"offer trailing ,", good, "Dot1,Bar2H,", R::restored, {"Dot1", "Bar2H", ""}},
  };
  test::SpawnerScene s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The running game: one filled cell, a full offer, a score.
    s.grid->ClearGrid();
    fill(s, 42, "Bar2V");
    s.offer({"Bar3H", "Bar3V", "T4Up"});
    s.score->score = 7;
    // The stored score of 99 differs from the running 7, so the checks below can tell which of the
    // two games is in place.
    test::storeSavedGame(s.engine.settings(), {c.board, c.offer, 99, false});
    const auto boardBefore = s.boardNames();
    // Pointers, not names: a refused restore must keep the very same pieces, and a respawned offer
    // with equal names would fail.
    const std::vector<Tetrimo*> offerBefore{s.piece(0), s.piece(1), s.piece(2)};

    const R result = GameStateSerializer::RestoreSavedGame(*s.grid, *s.spawner, s.score);
    EXPECT_EQ(result, c.expected) << toString(result);
    EXPECT_TRUE(s.invariantHolds());
    if (result == R::restored) {
      EXPECT_EQ(s.offerNames(), c.offerAfter);
      EXPECT_EQ(s.score->score, 99);
    } else {
      EXPECT_EQ(s.boardNames(), boardBefore);
      EXPECT_EQ((std::vector<Tetrimo*>{s.piece(0), s.piece(1), s.piece(2)}), offerBefore);
      EXPECT_EQ(s.score->score, 7);
    }
  }
}

// `dir` is declared before both scenes and so outlives them; the second scene must find the files
// the first one left. Board and offer are copied out as names because the first scene is gone when
// they are compared.
TEST(SavedGame, SurvivesAnEngineRestartOnTheSameDataDir) {
  test::TempDir dir;
  test::HarnessOptions o;
  o.dataDir = dir.path();
  std::vector<std::string> board, offer;
  {
    test::SpawnerScene s(o);
    s.spawner->Reset(true);
    fill(s, 10, "Square9");
    // Cell 99 is the last record, so a board string cut short at its end would show.
    fill(s, 99, "Dot1");
    s.score->score = 31;
    GameStateSerializer::SaveCurrentState(*s.grid, *s.spawner, *s.score);
    GameStateSerializer::HasToResumeGameState(true);
    board = s.boardNames();
    offer = s.offerNames();
  }  // the engine's shutdown makes the settings durable
  test::SpawnerScene again(o);
  ASSERT_TRUE(GameStateSerializer::HasToResumeGameState());
  ASSERT_EQ(GameStateSerializer::RestoreSavedGame(*again.grid, *again.spawner, again.score), R::restored);
  EXPECT_EQ(again.boardNames(), board);
  EXPECT_EQ(again.offerNames(), offer);
  EXPECT_EQ(again.score->score, 31);
}

// Text past the limit is dropped, not left in the last piece: "a,b,c,d" with limit 3 ends in "c",
// not "c,d". The million commas would split into 1,048,577 pieces without the limit.
TEST(SavedGame, SplitOfferStringKeepsEmptyPiecesAndStopsAtTheLimit) {
  using V = std::vector<std::string>;
  EXPECT_EQ(GameStateSerializer::SplitOfferString("a,,b,"), (V{"a", "", "b", ""}));
  EXPECT_EQ(GameStateSerializer::SplitOfferString(""), (V{""}));
  EXPECT_EQ(GameStateSerializer::SplitOfferString("a,b,c,d", 3), (V{"a", "b", "c"}));
  EXPECT_EQ(GameStateSerializer::SplitOfferString(std::string(1 << 20, ','), 3), (V{"", "", ""}));
}

}  // namespace
}  // namespace tamrix
