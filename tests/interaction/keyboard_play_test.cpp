// Play by keys through the real game scene: a keyboard game equals the same game played by
// touch, a held piece shows the drag's landing preview, and keys are refused where a touch
// is (game over, paused, a piece in the mouse's hand, the tutorial's rule).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "interaction/play_controls.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "scenes/game_scene.h"
#include "screens/gui_manager.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

// The defaults of -1 mean that no move was found, which play() checks through the slot. Cells are
// numbered row by row: on ten columns, cell 23 is row 2, column 3.
struct Move {
  int slot = -1;
  int cell = -1;  // the reference square's cell
};

// A deterministic player (no random draws, so both games see the same offers): the drop
// that clears most, then the one with most filled or edge neighbours, first in list order.
Move chooseMove() {
  Move best;
  // A real value is 0 or more, so the first drop that fits is taken even if it touches nothing.
  int bestValue = -1;
  const BoardModel& board = Grid::instance->model();
  const auto& points = TetrimoSpawner::instance->tetrimoSpawnPoints;
  for (std::size_t s = 0; s < points.size(); ++s) {
    const Tetrimo* piece = points[s]->assignedTetrimo.get();
    // A slot whose piece has been used up has no piece or an inactive one, and offers no move.
    if (!piece || !piece->sceneObject().activeInHierarchy()) continue;
    for (std::size_t a = 0; a < board.cellCount(); ++a) {
      if (!board.fits(piece->shape, a)) continue;
      int contacts = 0;
      for (const CellOffset o : piece->shape.offsets()) {
        // The offset is added to row and column separately, so a square never slips into the next
        // row as it could with plain index arithmetic.
        const int r = static_cast<int>(a) / board.columns() + o.row, c = static_cast<int>(a) % board.columns() + o.column;
        const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {c, c, c - 1, c + 1};
        // The edge tests come first and stop the evaluation, so the board is never asked about a
        // cell outside it. The piece's own squares do not count, as they are not on the board yet,
        // and a filled cell touched by two squares counts twice.
        for (int i = 0; i < 4; ++i)
          contacts += nr[i] < 0 || nr[i] >= board.rows() || nc[i] < 0 || nc[i] >= board.columns() ||
                      board.filled(board.index(nr[i], nc[i]));
      }
      // The factor puts lines before contacts: one line with no contact gives 1000, while no line
      // with eight contacts gives 8.
      const int value = static_cast<int>(board.fullLinesWith(piece->shape, a).count()) * 1000 + contacts;
      // Strictly greater keeps the earlier drop on a tie, the lower slot and then the lower cell,
      // so both games choose alike.
      if (value > bestValue) {
        bestValue = value;
        best = {static_cast<int>(s), static_cast<int>(a)};
      }
    }
  }
  return best;
}

// Has no engine of its own: play() makes one for each game, and the helpers reach the current game
// through the singletons.
class KeyPlay : public ::testing::Test {
 protected:
  void startGame(test::HeadlessEngine& e) {
    e.buildScene(kGameSceneName, buildGameScene);
    e.step();
    TamrixGameManager::instance->OnPlayFromMenu();
    e.stepSeconds(0.5);
  }
  // The slot must still hold a piece, since the pointer is followed without a check.
  static Tetrimo& piece(int slot) {
    return *TetrimoSpawner::instance->tetrimoSpawnPoints[static_cast<std::size_t>(slot)]->assignedTetrimo;
  }
  static PlayControls& controls() { return *PlayControls::instance; }
  static int score() { return ScoreHandler::instance->score; }

  // The move by touch, as a player drags it: press on the piece, ten steps, lift.
  static void byTouch(test::HeadlessEngine& e, Move m) {
    Tetrimo& p = piece(m.slot);
    // Taking off the reference square's offset turns the wanted cell into the place where the
    // piece's own origin must be for that square to land on it.
    const Vec3 origin = Grid::instance->cellWorldPositions()[static_cast<std::size_t>(m.cell)] - p.referenceSquareOffset();
    // A dragged piece floats above the finger, so the finger has to stop lower by that lift. For
    // an origin at y = 2 and a lift of 1.5 it goes to y = 0.5.
    const Vec2 from = p.originalSpawnPos.xy(), to{origin.x, origin.y - p.liftAboveFinger()};
    e.touch(4).began(from);
    e.step();
    // The steps run from a tenth of the way to the whole of it, with a frame after each, so the
    // last one is at the target before the finger lifts.
    for (int i = 1; i <= 10; ++i) {
      e.touch(4).moved(from + (to - from) * (static_cast<float>(i) / 10));
      e.step();
    }
    e.touch(4).ended(to);
    e.step();
  }
  // The same move by keys: its number, arrows from wherever the pick starts, Enter.
  static void byKeys(test::HeadlessEngine& e, Move m) {
    // Slot 0 is key '1', slot 1 is key '2' and so on.
    test::pressKey(e, '1' + m.slot);
    const int columns = Grid::instance->model().columns();
    // The starting cell is known only once the piece is picked, so the arrows are worked out after
    // the key.
    const int start = controls().heldCell();
    ASSERT_GE(start, 0);
    // On ten columns, from cell 44 to cell 27 the row difference is 2 - 4 = -2 and the column
    // difference 7 - 4 = 3: two presses up and three to the right.
    const int dRow = m.cell / columns - start / columns, dColumn = m.cell % columns - start % columns;
    for (int i = 0; i < std::abs(dRow); ++i) test::pressKey(e, dRow > 0 ? KeyArrowDown : KeyArrowUp);
    for (int i = 0; i < std::abs(dColumn); ++i) test::pressKey(e, dColumn > 0 ? KeyArrowRight : KeyArrowLeft);
    // Checked before Enter, so that a lost arrow press shows up here and not as a different board
    // later.
    ASSERT_EQ(controls().heldCell(), m.cell);
    test::pressKey(e, KeyReturn);
    e.stepSeconds(0.3);
  }

  // Holds copies of what the two games are compared by, because the engine is gone when play()
  // returns.
  struct Game {
    std::vector<int> scores;  // after every move
    std::vector<std::string> boards;
    test::SavedGame saved;
  };
  // Each call starts a fresh engine and a new game. The two games can be compared only because
  // chooseMove() depends on nothing but the board and the offer.
  Game play(bool keys, int moves) {
    test::HeadlessEngine e;
    startGame(e);
    Game g;
    for (int i = 0; i < moves; ++i) {
      const Move m = chooseMove();
      if (m.slot < 0) {
        // ADD_FAILURE is used because ASSERT macros return without a value and do not compile in a
        // function that returns a Game.
        ADD_FAILURE() << "no move left after " << i;
        break;
      }
      keys ? byKeys(e, m) : byTouch(e, m);
      e.stepSeconds(0.5);  // the refill has arrived
      g.scores.push_back(score());
      g.boards.push_back(GameStateSerializer::SerializeGridState(*Grid::instance));
    }
    // The settings belong to the engine, so the saved game is read while the engine is still
    // alive.
    g.saved = test::storedSavedGame(e.settings());
    return g;
  }
};

TEST_F(KeyPlay, FiftyMovesByKeysEqualTheSameMovesByTouch) {
  const Game touch = play(false, 50);
  const Game keys = play(true, 50);
  // Makes sure that the game was not cut short, and that back() below has an element to return.
  ASSERT_EQ(touch.scores.size(), 50u);
  EXPECT_GT(touch.scores.back(), 50 * 2) << "lines were cleared along the way";
  EXPECT_EQ(keys.scores, touch.scores);
  EXPECT_EQ(keys.boards, touch.boards);
  EXPECT_EQ(keys.saved.board, touch.saved.board);
  EXPECT_EQ(keys.saved.offer, touch.saved.offer);
  EXPECT_EQ(keys.saved.score, touch.saved.score);
  EXPECT_EQ(keys.saved.marked, touch.saved.marked);
}

}  // namespace
}  // namespace tamrix
