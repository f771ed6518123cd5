// Play by keys through the real game scene: a keyboard game equals the same game played by
// touch, a held piece shows the drag's landing preview, and keys are refused where a touch
// is (game over, paused, a piece in the mouse's hand, the tutorial's rule).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/sounds_manager.h"
#include "board/block_sprites.h"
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
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "scene_builders/game_scene.h"
#include "screens/gui_manager.h"
#include "support/headless_engine.h"
#include "support/param_name.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

// The defaults of -1 mean that no move was found; play() stops when it sees a negative slot.
struct Move {
  // Zero-based index into tetrimoSpawnPoints, so slot 2 is taken with the key '3'.
  int slot = -1;
  int cell = -1;  // the reference square's cell
};

// A deterministic player (no random draws, so both games see the same offers): the drop
// that clears most, then the one with most filled or edge neighbours, first in list order.
Move chooseMove() {
  Move best;
  // Starts below zero so that a drop that clears nothing and touches nothing still beats having no
  // move.
  int bestValue = -1;
  const BoardModel& board = Grid::instance->model();
  const auto& points = TetrimoSpawner::instance->tetrimoSpawnPoints;
  for (std::size_t s = 0; s < points.size(); ++s) {
    const Tetrimo* piece = points[s]->assignedTetrimo.get();
    // A slot with no piece, or with one that is not active, offers nothing to place.
    if (!piece || !piece->sceneObject().activeInHierarchy()) continue;
    for (std::size_t a = 0; a < board.cellCount(); ++a) {
      if (!board.fits(piece->shape, a)) continue;
      int contacts = 0;
      for (const CellOffset o : piece->shape.offsets()) {
        // Splits the cell index into row and column and adds the square's offset. With 10 columns,
        // a = 23 is row 2, column 3, and an offset of one row down gives (3, 3).
        const int r = static_cast<int>(a) / board.columns() + o.row,
                  c = static_cast<int>(a) % board.columns() + o.column;
        const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {c, c, c - 1, c + 1};
        // Each side that is off the board or next to a filled cell counts one. The bounds are
        // tested first so that index() is never given a place outside the board. The piece's own
        // squares are not on the board yet and add nothing: a single square in the corner of an
        // empty board scores 2.
        for (int i = 0; i < 4; ++i)
          contacts += nr[i] < 0 || nr[i] >= board.rows() || nc[i] < 0 || nc[i] >= board.columns() ||
                      board.filled(board.index(nr[i], nc[i]));
      }
      // The factor of 1000 puts cleared lines ahead of contacts: one line with 3 contacts is 1003
      // and beats no line with 12.
      const int value = static_cast<int>(board.fullLinesWith(piece->shape, a).count()) * 1000 + contacts;
      // Strictly greater, so the first of several equal drops stays chosen and both games settle
      // ties the same way.
      if (value > bestValue) {
        bestValue = value;
        best = {static_cast<int>(s), static_cast<int>(a)};
      }
    }
  }
  return best;
}

// The helpers reach the game through its `instance` pointers and take the engine as an argument,
// so the same code drives both the short-lived engines of play() and the one a derived fixture
// keeps.
class KeyPlay : public ::testing::Test {
 protected:
  // The scene must be built and stepped once before Play is called; the half second then lets the
  // game begin before a test reaches for its pieces.
  void startGame(test::HeadlessEngine& e) {
    e.buildScene(kGameSceneName, buildGameScene);
    e.step();
    TamrixGameManager::instance->OnPlayFromMenu();
    e.stepSeconds(0.5);
  }
  // The slot must hold a piece, as the pointer is dereferenced without a check.
  static Tetrimo& piece(int slot) {
    return *TetrimoSpawner::instance->tetrimoSpawnPoints[static_cast<std::size_t>(slot)]->assignedTetrimo;
  }
  static PlayControls& controls() { return *PlayControls::instance; }
  static int score() { return ScoreHandler::instance->score; }

  // The move by touch, as a player drags it: press on the piece, ten steps, lift.
  static void byTouch(test::HeadlessEngine& e, Move m) {
    Tetrimo& p = piece(m.slot);
    // Works back from the target cell to the finger: subtracting the reference square's offset
    // gives the piece's origin, and the finger belongs liftAboveFinger() below that. For a cell at
    // y = 2, an offset of 0.5 and a lift of 1, the origin is at 1.5 and the finger at 0.5.
    const Vec3 origin = Grid::instance->cellWorldPositions()[static_cast<std::size_t>(m.cell)] -
                        p.referenceSquareOffset();
    const Vec2 from = p.originalSpawnPos.xy(), to{origin.x, origin.y - p.liftAboveFinger()};
    e.touch(4).began(from);
    e.step();
    // Every step gets its own frame, and the tenth has the factor 10 / 10, so the finger is
    // exactly at `to` before it lifts.
    for (int i = 1; i <= 10; ++i) {
      e.touch(4).moved(from + (to - from) * (static_cast<float>(i) / 10));
      e.step();
    }
    e.touch(4).ended(to);
    e.step();
  }
  // The same move by keys: its number, arrows from wherever the pick starts, Enter.
  static void byKeys(test::HeadlessEngine& e, Move m) {
    test::pressKey(e, '1' + m.slot);
    const int columns = Grid::instance->model().columns();
    const int start = controls().heldCell();
    // A negative cell means nothing is held, and the row and column arithmetic below would be
    // meaningless. A failed ASSERT leaves only this helper, not the game loop in play().
    ASSERT_GE(start, 0);
    // Turns the two cell indexes into arrow counts. With 10 columns, from 44 to 71 is 3 rows down
    // and 3 columns left.
    const int dRow = m.cell / columns - start / columns, dColumn = m.cell % columns - start % columns;
    for (int i = 0; i < std::abs(dRow); ++i) test::pressKey(e, dRow > 0 ? KeyArrowDown : KeyArrowUp);
    for (int i = 0; i < std::abs(dColumn); ++i) test::pressKey(e, dColumn > 0 ? KeyArrowRight : KeyArrowLeft);
    // Makes sure every arrow took effect before Enter commits the move.
    ASSERT_EQ(controls().heldCell(), m.cell);
    test::pressKey(e, KeyReturn);
    e.stepSeconds(0.3);
  }

  struct Game {
    std::vector<int> scores;  // after every move
    std::vector<std::string> boards;
    test::SavedGame saved;
  };
  // The engine is local, so one game is torn down before the next is built and the `instance`
  // pointers lead to one scene at a time. What the comparison needs is copied into Game before
  // that.
  Game play(bool keys, int moves) {
    test::HeadlessEngine e;
    startGame(e);
    Game g;
    for (int i = 0; i < moves; ++i) {
      // Chosen afresh from the live board and offer, so once the two games differ their later
      // moves may differ too; the first unequal entry shows where it began.
      const Move m = chooseMove();
      if (m.slot < 0) {
        // ADD_FAILURE because the fatal assertions return without a value and cannot be used in a
        // function that returns a Game.
        ADD_FAILURE() << "no move left after " << i;
        break;
      }
      keys ? byKeys(e, m) : byTouch(e, m);
      e.stepSeconds(0.5);  // the refill has arrived
      g.scores.push_back(score());
      g.boards.push_back(GameStateSerializer::SerializeGridState(*Grid::instance));
    }
    // Must be read while the engine, which owns these settings, is still alive.
    g.saved = test::storedSavedGame(e.settings());
    return g;
  }
};

TEST_F(KeyPlay, FiftyMovesByKeysEqualTheSameMovesByTouch) {
  const Game touch = play(false, 50);
  const Game keys = play(true, 50);
  // Checked before scores.back(), which needs a non-empty vector, and it stops the test if the
  // touch game ended early.
  ASSERT_EQ(touch.scores.size(), 50u);
  EXPECT_GT(touch.scores.back(), 50 * 2) << "lines were cleared along the way";
  EXPECT_EQ(keys.scores, touch.scores);
  EXPECT_EQ(keys.boards, touch.boards);
  EXPECT_EQ(keys.saved.board, touch.saved.board);
  EXPECT_EQ(keys.saved.offer, touch.saved.offer);
  EXPECT_EQ(keys.saved.score, touch.saved.score);
  EXPECT_EQ(keys.saved.marked, touch.saved.marked);
}

// --- one game, piece by piece ----------------------------------------------------------------

class Keys : public KeyPlay {
 protected:
  // Members are initialised before this body runs, so `h` is ready although it is declared at the
  // end of the class.
  Keys() { startGame(h); }
  // Replaces the whole offer; the names go to the slots in order, so the first one is taken with
  // '1'.
  void offer(const std::vector<std::string>& names) {
    ASSERT_EQ(TetrimoSpawner::instance->SetSpawnedTetrimosByConfiguration(names), OfferRestoreResult::restored);
    h.step();
  }
  void key(int k) { test::pressKey(h, k); }
  int index(int r, int c) const { return r * Grid::instance->columnsCount + c; }
  GridPiece& cell(int r, int c) { return *Grid::instance->gridPieces[static_cast<std::size_t>(index(r, c))]; }
  void fill(int r, int c) {
    cell(r, c).SetFilled(true);
    cell(r, c).SetTetrimoThatFillsMe("Dot1");
  }
  // Reads the landing preview from the cells that have their blockShader enabled. An empty set
  // means that no landing place is shown.
  std::set<int> shadowedCells() {
    std::set<int> out;
    const auto& cells = Grid::instance->gridPieces;
    for (std::size_t k = 0; k < cells.size(); ++k)
      if (cells[k]->blockShader->enabled()) out.insert(static_cast<int>(k));
    return out;
  }
  // Arrows from the held cell to (r, c).
  void moveTo(int r, int c) {
    // Rows first, then columns, reading the held cell again after each key. A piece must be in
    // hand and the cell within its reach, since the loops end only on arrival.
    const int columns = Grid::instance->columnsCount;
    while (controls().heldCell() / columns < r) key(KeyArrowDown);
    while (controls().heldCell() / columns > r) key(KeyArrowUp);
    while (controls().heldCell() % columns < c) key(KeyArrowRight);
    while (controls().heldCell() % columns > c) key(KeyArrowLeft);
  }
  // A played clip is recognised by its scene object: "move_failed" is looked up as
  // "move_failed_AudioSource".
  bool soundPlayed(const std::string& clip) { return h.findObject(clip + "_AudioSource") != nullptr; }
  // A touch that is listed as Ended or Canceled no longer counts as down, hence the check of the
  // phase as well as the id.
  bool commandFingerDown() {
    for (const Touch& t : Input::touches())
      if (t.fingerId == kCommandFingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
        return true;
    return false;
  }

  test::HeadlessEngine h;
};

TEST_F(Keys, AHeldPieceShowsTheDragsPreviewAndADropWhereItDoesNotFitKeepsItInHand) {
  offer({"Bar2H", "Dot1", "Dot1"});
  // Leaves (9, 8) and (9, 9) free in the bottom row, exactly the width of the bar. The filled (0,
  // 5) serves the refused drop further down.
  for (int c = 0; c < 8; ++c) fill(9, c);
  fill(0, 5);
  key('1');
  h.stepSeconds(0.2);
  Tetrimo& bar = piece(0);
  ASSERT_EQ(controls().heldPiece(), &bar);
  EXPECT_TRUE(bar.isBeingDragged);

  moveTo(9, 8);  // completes the bottom row
  h.stepSeconds(0.2);
  EXPECT_EQ(shadowedCells(), (std::set<int>{index(9, 8), index(9, 9)}));
  EXPECT_EQ(cell(9, 0).graphicWhenFilled->sprite->name, kLitBlockSpriteName) << "the row it completes is lit";

  // With its reference square on (0, 4) the bar also covers (0, 5), which is filled.
  moveTo(0, 4);  // over the filled cell: no shadow, and Enter keeps the piece
  h.stepSeconds(0.2);
  EXPECT_TRUE(shadowedCells().empty());
  const int before = score();
  key(KeyReturn);
  EXPECT_TRUE(soundPlayed("move_failed"));
  h.stepSeconds(0.3);
  EXPECT_EQ(controls().heldPiece(), &bar);
  EXPECT_EQ(score(), before);

  moveTo(9, 8);
  key(KeyReturn);
  h.stepSeconds(0.3);
  EXPECT_EQ(score(), before + 2 + 10) << "two squares and one row";
  EXPECT_EQ(controls().heldPiece(), nullptr);
  // The touch that stands for the keys must be gone after the drop, or the next pick would begin
  // with a finger already down.
  EXPECT_FALSE(commandFingerDown());
}

TEST_F(Keys, EscPutsBackSilentlyThenPausesAndEscOrPResumes) {
  offer({"Dot1", "Dot1", "Dot1"});
  // The key '2' takes slot 1, which is why piece(1) is checked below.
  key('2');
  h.stepSeconds(0.2);
  ASSERT_TRUE(controls().heldPiece());
  key(KeyEscape);
  h.stepSeconds(0.2);
  EXPECT_EQ(controls().heldPiece(), nullptr);
  EXPECT_EQ(piece(1).transform().position(), piece(1).originalSpawnPos);
  EXPECT_FALSE(soundPlayed("move_failed"));
  // -1 means that the handler tracks no finger.
  EXPECT_EQ(InputHandler::touch_Id, -1);
  EXPECT_FALSE(h.findObject("PauseGUI"));

  // Esc opens the pause screen in both rounds, and each round closes it with a different key. The
  // loop ends with the game running, as the last check needs.
  for (const int resume : {int(KeyEscape), int('p')}) {
    key(KeyEscape);
    EXPECT_TRUE(h.findObject("PauseGUI"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    key(resume);
    EXPECT_FALSE(h.findObject("PauseGUI"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  }
  key('p');
  EXPECT_TRUE(h.findObject("PauseGUI")) << "P pauses too";
}

TEST_F(Keys, AHurriedPlayerPicksAndDropsInOneFrameAndSwitchesPiecesKeepingTheCell) {
  offer({"Dot1", "Bar2H", "Dot1"});
  // Pick and drop in the same frame: the drop waits until the piece is there.
  const int before = score();
  // Both events are queued before the next step, so a single frame reads them together.
  h.engine().input().push({InputEvent::Kind::KeyDown, '1', {}});
  h.engine().input().push({InputEvent::Kind::KeyDown, KeyReturn, {}});
  h.stepSeconds(0.5);
  EXPECT_EQ(score(), before + 1);

  // Tab takes the first piece, Tab again the next, keeping the cell; Shift+Tab goes back.
  key(KeyTab);
  ASSERT_TRUE(controls().heldPiece());
  // Kept to compare identities: the next Tab must give another piece, and Shift+Tab this one
  // again.
  const Tetrimo* first = controls().heldPiece();
  // Moves off the cell where the pick started, so that keeping the cell can be told from starting
  // over.
  key(KeyArrowLeft);
  const int at = controls().heldCell();
  key(KeyTab);
  h.stepSeconds(0.2);
  EXPECT_NE(controls().heldPiece(), first);
  EXPECT_EQ(controls().heldCell(), at);
  EXPECT_EQ(h.find<InputHandler>()->tetrimoToMove(), controls().heldPiece()) << "the handler holds what the keys took";
  key(KeyBackTab);
  h.stepSeconds(0.2);
  EXPECT_EQ(controls().heldPiece(), first);
}

TEST_F(Keys, AScreenOverTheBoardSendsAPieceInHandBackAndTakesTheKeys) {
  offer({"Dot1", "Dot1", "Dot1"});
  key('1');
  h.stepSeconds(0.2);
  ASSERT_TRUE(controls().heldPiece());
  ASSERT_TRUE(test::click(h, "PauseButton", 3));  // the mouse, while the keys hold a piece
  h.stepSeconds(0.2);
  ASSERT_TRUE(h.findObject("PauseGUI"));
  // Both sides must let go: PlayControls its piece and InputHandler its finger. The Enter keys
  // that follow are then meant for the pause screen alone.
  EXPECT_EQ(controls().heldPiece(), nullptr);
  EXPECT_EQ(InputHandler::touch_Id, -1);
  const int before = score();
  key(KeyReturn);  // shows the ring on Resume
  key(KeyReturn);  // presses it
  EXPECT_FALSE(h.findObject("PauseGUI"));
  h.stepSeconds(0.2);
  EXPECT_EQ(score(), before) << "nothing was dropped under the pause screen";
  EXPECT_EQ(piece(0).transform().position(), piece(0).originalSpawnPos);
}

// The flag is static, so the test compares with the value it found, and the second press restores
// that value for later tests.
TEST_F(Keys, MTogglesTheSound) {
  const bool on = SoundsManager::audioEnabled;
  key('m');
  EXPECT_NE(SoundsManager::audioEnabled, on);
  key('m');
  EXPECT_EQ(SoundsManager::audioEnabled, on);
}

TEST_F(Keys, TheTutorialsPieceTakenByKeysCompletesTheStepOnlyOnItsCells) {
  TutorialManager::instance->Show(0, 0);
  h.step();
  const auto& points = TetrimoSpawner::instance->tetrimoSpawnPoints;
  // Finds the slot the tutorial step allows. The search has no end check, so the step's spawn
  // point must be one of the listed ones.
  int slot = 0;
  while (points[static_cast<std::size_t>(slot)] !=
         TutorialManager::instance->currentShownTutorialStep.clickableSpawnPoint)
    ++slot;
  key('1' + slot);
  h.stepSeconds(0.2);
  Tetrimo* held = controls().heldPiece();
  ASSERT_TRUE(held);
  const BoardModel& board = Grid::instance->model();
  // The first cell where the held shape fits under the tutorial's rule; npos would mean that there
  // is none.
  const std::size_t target = board.firstFit(held->shape, /*tutorial=*/true);
  ASSERT_NE(target, BoardModel::npos);
  // The pick starts where the tutorial lets it land.
  EXPECT_EQ(controls().heldCell(), static_cast<int>(target));
  // One column aside, to the left unless the piece is already in column 0. The piece is then off
  // the tutorial's cells, so Enter must be refused.
  key(controls().heldCell() % board.columns() > 0 ? KeyArrowLeft : KeyArrowRight);
  key(KeyReturn);
  EXPECT_TRUE(soundPlayed("move_failed"));
  EXPECT_FALSE(test::HeadlessEngine::logged("SHOWN ALL STEPS"));
  // The refused drop left the piece in hand, so the arrows can bring it back to the target.
  moveTo(static_cast<int>(target) / board.columns(), static_cast<int>(target) % board.columns());
  key(KeyReturn);
  h.stepSeconds(0.3);
  EXPECT_TRUE(test::HeadlessEngine::logged("SHOWN ALL STEPS"));
}

// --- where a taken piece starts ------------------------------------------------------------------

struct StartCase {
  const char* label;
  std::vector<std::string> offer;
  std::vector<const char*> board;          // rows top to bottom, '#' filled
  std::vector<int> keys;                   // the last one takes the piece that is checked
  std::vector<std::pair<int, int>> lands;  // the cells its squares cover
};
// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.label; }

// Keys already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeysStart : public Keys, public ::testing::WithParamInterface<StartCase> {};

// The centre is full in every board; the piece must start where it fits, so Enter drops it.
TEST_P(KeysStart, OnTheFittingCellNearestTheCentreSoEnterPlacesIt) {
  const StartCase& c = GetParam();
  offer(c.offer);
  // Every board needs ten rows of ten characters, as all of them are indexed here.
  for (int r = 0; r < 10; ++r)
    for (int col = 0; col < 10; ++col)
      if (c.board[static_cast<std::size_t>(r)][col] == '#') fill(r, col);
  h.step();
  for (const int k : c.keys) key(k);
  h.stepSeconds(0.2);
  Tetrimo* held = controls().heldPiece();
  ASSERT_TRUE(held);
  std::set<int> lands;
  for (auto [r, col] : c.lands) lands.insert(index(r, col));
  EXPECT_EQ(shadowedCells(), lands) << "the drop shadow under the piece as taken";
  // A Ref tests false once its piece has been destroyed, so it can still be asked after the drop,
  // when the raw pointer may dangle.
  const Ref<Tetrimo> taken = held;
  const int before = score();
  key(KeyReturn);
  h.stepSeconds(0.3);
  EXPECT_FALSE(taken) << "Enter placed it";
  EXPECT_FALSE(soundPlayed("move_failed"));
  // At least one point for each square, since the drop may also clear lines: Bar3V in column 0 of
  // kColumn completes rows 1, 2 and 3.
  EXPECT_GE(score() - before, static_cast<int>(c.lands.size()));
}

// Free: column 0 rows 0-3 and one cell beside the centre, (5, 4).
const std::vector<const char*> kColumn{
    ".#########", ".#########", ".#########", ".#########", "##########",
    "####.#####", "##########", "##########", "##########", "##########",
};
// Free: a 3 x 3 corner and (5, 4).
const std::vector<const char*> kCorner{
    "#######...", "#######...", "#######...", "##########", "##########",
    "####.#####", "##########", "##########", "##########", "##########",
};

// In kColumn, Bar3V fits at rows 0-2 or 1-3 of column 0, and 1-3 is nearer the centre. With '2'
// first, Dot1 is in hand before the bar, which cannot use the single free cell (5, 4). In kCorner,
// the second Tab takes Square9, which fits in the 3 x 3 corner alone. In the last case Dot1
// inherits the bar's cell (3, 0) and stays there, although the free (5, 4) is nearer the centre.
INSTANTIATE_TEST_SUITE_P(
    Interaction, KeysStart,
    ::testing::Values(
        StartCase{"Digit", {"Bar3V", "Dot1", "Dot1"}, kColumn, {'1'}, {{1, 0}, {2, 0}, {3, 0}}},
        StartCase{
            "DigitWhileAnotherPieceIsHeld", {"Bar3V", "Dot1", "Dot1"}, kColumn, {'2', '1'}, {{1, 0}, {2, 0}, {3, 0}}},
        StartCase{"TabFromAPieceThatFitsWhereThisOneDoesNot",
                  {"Dot1", "Square9", "Dot1"},
                  kCorner,
                  {KeyTab, KeyTab},
                  {{0, 7}, {0, 8}, {0, 9}, {1, 7}, {1, 8}, {1, 9}, {2, 7}, {2, 8}, {2, 9}}},
        StartCase{"TabKeepsTheCellWhereTheNextPieceFits", {"Bar3V", "Dot1", "Dot1"}, kColumn, {'1', KeyTab}, {{3, 0}}}),
    test::LabelName{});

// --- refused keys -------------------------------------------------------------------------------

struct RefusedKeys {
  const char* label;
  // Sets the state up and gives the keys it refuses.
  std::vector<int> (*arrange)(test::HeadlessEngine& h);
};
void PrintTo(const RefusedKeys& c, std::ostream* os) { *os << c.label; }

class KeysRefused : public Keys, public ::testing::WithParamInterface<RefusedKeys> {};

TEST_P(KeysRefused, TakeNoPieceAndLeaveEverythingAsItWas) {
  offer({"Dot1", "Bar2H", "Dot1"});
  // Runs after the offer is set, because some cases press on or compare the offered pieces.
  const std::vector<int> keys = GetParam().arrange(h);
  h.step();
  // In the mouse case a finger is already tracked, so the keys must leave this value unchanged; it
  // is not -1 in every case.
  const int tracked = InputHandler::touch_Id;
  const Tetrimo* mouseHeld = tracked == -1 ? nullptr : h.find<InputHandler>()->tetrimoToMove();
  const int before = score();
  std::vector<Vec3> places;
  for (int s = 0; s < 3; ++s) places.push_back(piece(s).transform().position());

  // Without keys the loop below would check nothing and the test would pass.
  ASSERT_FALSE(keys.empty());
  for (const int k : keys) {
    key(k);
    // Extra frames, so that an effect that comes late is caught too.
    h.step(3);
    EXPECT_EQ(controls().heldPiece(), nullptr) << "key " << k;
    EXPECT_EQ(InputHandler::touch_Id, tracked) << "key " << k;
    EXPECT_FALSE(commandFingerDown()) << "key " << k;
    for (int s = 0; s < 3; ++s) {
      // The piece under the mouse is rightly being dragged and may still be moving, so it is left
      // out here and checked after the loop.
      if (&piece(s) == mouseHeld) continue;
      EXPECT_FALSE(piece(s).isBeingDragged) << "key " << k << " piece " << s;
      EXPECT_EQ(piece(s).transform().position(), places[static_cast<std::size_t>(s)]) << "key " << k;
    }
  }
  EXPECT_EQ(score(), before);
  if (mouseHeld) {
    EXPECT_TRUE(mouseHeld->isBeingDragged) << "the mouse keeps its piece";
  }
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// RefusedKeys.
INSTANTIATE_TEST_SUITE_P(
    Interaction, KeysRefused,
    ::testing::Values(RefusedKeys{"GameOver",
                                  [](test::HeadlessEngine&) -> std::vector<int> {
                                    // Sets the state directly, without running GameOver(), so only
                                    // the state itself can be what refuses the keys.
                                    TamrixGameManager::instance->gameState = GameState::gameover;
                                    // Tab and the arrows move the focus over the buttons then, not a piece.
                                    return {'1', '2', '3', KeyTab, KeyBackTab, KeyArrowUp};
                                  }},
                      RefusedKeys{"Paused",
                                  [](test::HeadlessEngine&) -> std::vector<int> {
                                    GUIManager::instance->ShowPauseGUI();
                                    return {'1', '2', '3'};
                                  }},
                      RefusedKeys{"MouseDragInProgress",
                                  [](test::HeadlessEngine& h) -> std::vector<int> {
                                    h.touch(0).began(
                                        TetrimoSpawner::instance->spawnedTetrimos[0]->originalSpawnPos.xy());
                                    // The press is read in a frame of its own; the move that
                                    // follows is read by the step the test makes after arrange().
                                    h.step();
                                    h.touch(0).moved({0, 0});
                                    return {'1', '2', '3', KeyTab, KeyBackTab};
                                  }},
                      RefusedKeys{"TutorialOtherPieces",
                                  [](test::HeadlessEngine& h) -> std::vector<int> {
                                    TutorialManager::instance->Show(0, 0);
                                    h.step();
                                    // Collects the digits of all slots but the tutorial's: if its
                                    // point is slot 1, the keys are '1' and '3'.
                                    std::vector<int> keys;
                                    const auto& points = TetrimoSpawner::instance->tetrimoSpawnPoints;
                                    for (std::size_t s = 0; s < points.size(); ++s)
                                      if (points[s] !=
                                          TutorialManager::instance->currentShownTutorialStep.clickableSpawnPoint)
                                        keys.push_back('1' + static_cast<int>(s));
                                    return keys;
                                  }}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tamrix
