// One move through the real game scene and its touch path: press an offered piece, drag it
// over the board with its landing preview, release it (placed, or sent back), and the
// presses the input handler refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/game_scene.h"
#include "screens/gui_manager.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;
constexpr float kLift = 1.45f;  // the squares' lowest centres above the finger

// Starts the real game scene and plays it through touches. The raw pointers to grid, spawner and
// handler belong to the scene that was loaded first; a test that reloads the scene must fetch them
// again before it uses the helpers.
class Play : public ::testing::Test {
 protected:
  Play() {
    h.buildScene(kGameSceneName, buildGameScene);
    h.step();
    TamrixGameManager::instance->OnPlayFromMenu();
    h.stepSeconds(0.5);  // the offer has glided in
    grid = Grid::instance.get();
    spawner = TetrimoSpawner::instance.get();
    handler = h.find<InputHandler>();
  }

  // Replaces the whole offer, one name for each spawn point in order, so references to earlier
  // pieces must not be used afterwards. The ASSERT ends only this helper, not the calling test.
  void offer(const std::vector<std::string>& names) {
    ASSERT_EQ(spawner->SetSpawnedTetrimosByConfiguration(names), OfferRestoreResult::restored);
    h.step();
  }
  // Dereferences the slot without a check, so a slot that may be a gap has to be tested first, as
  // OneMove does for the last one.
  Tetrimo& piece(int i) { return *spawner->spawnedTetrimos[static_cast<std::size_t>(i)]; }
  // Cells are numbered row by row: with ten columns, (9, 1) is 91.
  int index(int r, int c) const { return r * grid->columnsCount + c; }
  GridPiece& cell(int r, int c) { return *grid->gridPieces[static_cast<std::size_t>(index(r, c))]; }
  // Fills the cell without a move, so no score is given and no line is cleared, even when the last
  // cell of a row is set.
  void fill(int r, int c) {
    cell(r, c).SetFilled(true);
    cell(r, c).SetTetrimoThatFillsMe("Dot1");
  }
  // The finger point that holds the piece's square 0 over `at` once it has caught up.
  static Vec2 fingerFor(const Tetrimo& p, Vec3 at) {
    const Vec3 l = p.tetrimoPieces[0]->transform().localPosition();
    // Works back from square 0 to the piece's origin. The local offset is scaled by originalScale,
    // the full size a dragged piece grows to: with an offset of 0.5, a scale of 2 and a target x
    // of 3, the origin is at x = 2.
    const Vec3 origin{at.x - l.x * p.originalScale.x, at.y - l.y * p.originalScale.y, 0};
    // The finger sits straight below the origin, lower by the distance from the centroid to the
    // first of the min and max points and then by kLift.
    return {origin.x, origin.y - (std::fabs(p.centroid().y - p.minAndMaxPoints()[0].y) + kLift)};
  }
  Vec2 fingerOnCell(const Tetrimo& p, int r, int c) { return fingerFor(p, cell(r, c).transform().position()); }

  // Picks piece i from its spawn point and drags it to `finger`, long enough to catch up.
  void dragTo(int i, Vec2 finger, int fingerId = 0) {
    // The press needs a frame of its own before the move, so that the handler has picked the piece
    // when the finger leaves the spawn point.
    h.touch(fingerId).began(piece(i).originalSpawnPos.xy());
    h.step();
    ASSERT_TRUE(handler->isDragging());
    h.touch(fingerId).moved(finger);
    // A picked piece reaches the finger within 0.1 seconds, as the picking test checks; 0.15
    // leaves some room.
    h.stepSeconds(0.15);
  }
  std::set<int> shadowedCells() {
    std::set<int> out;
    for (std::size_t k = 0; k < grid->gridPieces.size(); ++k)
      if (grid->gridPieces[k]->blockShader->enabled()) out.insert(static_cast<int>(k));
    return out;
  }
  // Counts filled cells only. The empty cells under a held piece are left out even when the drop
  // would complete their line, so the expected set is the prefilled cells alone.
  std::set<int> litCells() {
    std::set<int> out;
    for (std::size_t k = 0; k < grid->gridPieces.size(); ++k) {
      const GridPiece& g = *grid->gridPieces[k];
      if (g.isFilled && g.graphicWhenFilled->sprite->name == kLitBlockSpriteName) out.insert(static_cast<int>(k));
    }
    return out;
  }
  static std::string spriteOf(const TetrimoPiece& sq) {
    return sq.sceneObject().getComponentInChildren<SpriteRenderer>(true)->sprite->name;
  }
  static bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-4f; }
  // Looks for the clip's source object by name, so it is true only while that object exists. A
  // test that listens for the same sound twice must first wait until the old one is gone.
  bool soundPlayed(const std::string& clip) { return h.findObject(clip + "_AudioSource") != nullptr; }
  int score() const { return ScoreHandler::instance->score; }

  test::HeadlessEngine h;
  Grid* grid = nullptr;
  TetrimoSpawner* spawner = nullptr;
  InputHandler* handler = nullptr;
};

// --- one move, end to end ------------------------------------------------------------------

struct MoveCase {
  const char* label;
  const char* pieceName;
  int row, col;  // cell under square 0
  std::vector<std::pair<int, int>> prefill;
  std::vector<std::pair<int, int>> target;  // cells the squares land on
  int scoreGain;
  int linesCleared;  // rows + columns
  const char* sound;
};

// Fills (9, 2) to (9, 9) and (0, 0) to (7, 0), 16 cells in all. The gaps are (9, 0), (9, 1) and
// (8, 0), just the cells Corner3BL covers with square 0 on (9, 0), so one drop completes both row
// 9 and column 0.
std::vector<std::pair<int, int>> bottomRowAndLeftColumnBut3() {
  std::vector<std::pair<int, int>> out;
  for (int c = 2; c < 10; ++c) out.push_back({9, c});
  for (int r = 0; r < 8; ++r) out.push_back({r, 0});
  return out;
}

// GoogleTest finds this overload by its name and prints the label when a case fails, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const MoveCase& m, std::ostream* os) { *os << m.label; }

class OneMove : public Play, public ::testing::WithParamInterface<MoveCase> {};

// Follows one drop in order: preview, release, score, refill and the stored game. With
// linesCleared at 0 the target cells must end up filled; otherwise they and the prefilled cells
// must be empty again one frame after the release.
TEST_P(OneMove, PreviewThenPlaceScoreClearRefillAndSave) {
  const MoveCase& m = GetParam();
  offer({m.pieceName, "Dot1", "Bar2H"});
  for (auto [r, c] : m.prefill) fill(r, c);
  // The names are copied now because the refill shifts these pieces to other slots.
  const std::string second = piece(1).sceneObject().name(), third = piece(2).sceneObject().name();
  const int before = score();

  // The Ref turns empty when the piece is destroyed, which is how the test sees that it was
  // placed. A plain reference would dangle after the release.
  Ref<Tetrimo> moving = &piece(0);
  dragTo(0, fingerOnCell(piece(0), m.row, m.col));
  ASSERT_TRUE(moving);

  // Preview: shadows on exactly the target cells; lit rows and columns this drop completes.
  std::set<int> target;
  for (auto [r, c] : m.target) target.insert(index(r, c));
  EXPECT_EQ(shadowedCells(), target);
  std::set<int> expectLit;
  // In the case that clears lines, the prefilled cells all lie in the completed row or column, so
  // the whole prefill must be lit.
  if (m.linesCleared > 0) {
    for (auto [r, c] : m.prefill) expectLit.insert(index(r, c));
  }
  EXPECT_EQ(litCells(), expectLit);
  // With a line to complete, the held squares carry the lit sprite as well. Without one, they are
  // only compared with the first square, so they must all look alike.
  for (const auto& sq : moving->tetrimoPieces)
    EXPECT_EQ(spriteOf(*sq), m.linesCleared > 0 ? kLitBlockSpriteName : spriteOf(*moving->tetrimoPieces[0]));

  h.touch(0).ended();
  h.step();
  EXPECT_FALSE(moving) << "a placed piece is destroyed";
  EXPECT_FALSE(handler->isDragging());
  EXPECT_EQ(InputHandler::touch_Id, -1);
  EXPECT_EQ(score() - before, m.scoreGain);
  EXPECT_TRUE(soundPlayed(m.sound));
  EXPECT_TRUE(shadowedCells().empty()) << "the release clears the preview";
  for (auto [r, c] : m.target) EXPECT_EQ(cell(r, c).isFilled, m.linesCleared == 0) << r << "," << c;
  if (m.linesCleared == 0) {
    for (auto [r, c] : m.target) EXPECT_EQ(cell(r, c).tetrimoPieceThatFillsMeName, m.pieceName);
  }
  for (auto [r, c] : m.prefill) EXPECT_EQ(cell(r, c).isFilled, m.linesCleared == 0);

  // Refill: the two behind the gap slide forward, one new piece enters at the last point.
  EXPECT_EQ(piece(0).sceneObject().name(), second);
  EXPECT_EQ(piece(1).sceneObject().name(), third);
  // The loop below dereferences all three pieces, so an unfilled last slot has to end the test
  // here.
  ASSERT_NE(spawner->spawnedTetrimos[2].get(), nullptr);
  h.stepSeconds(0.5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(near(piece(i).transform().position(),
                     spawner->tetrimoSpawnPoints[static_cast<std::size_t>(i)]->transform().position()));
    EXPECT_TRUE(near(piece(i).transform().localScale(), piece(i).spawnScale()));
  }
  // The saved game holds the board after the move and the refilled offer.
  EXPECT_EQ(h.settings().get("LAST_GRID_STATE", ""), GameStateSerializer::SerializeGridState(*grid));
  EXPECT_EQ(h.settings().get("LAST_SPAWNER_STATE", ""), GameStateSerializer::SerializeSpawnerState(*spawner));
  EXPECT_EQ(h.settings().get("LAST_SCORE", -1), score());
  // Reads the board back through the loader too. After a cleared line the target cells must be
  // stored as empty, so the save has to come after the clear and not just after the drop.
  const std::vector<GridPieceConfiguration> saved = GameStateSerializer::LoadGridConfiguration();
  for (auto [r, c] : m.target)
    EXPECT_EQ(saved[static_cast<std::size_t>(index(r, c))].ActivationState(), m.linesCleared == 0);
}

// The second case gains 3 points for its squares and 30 for its row and column together. The
// labels become part of the test names, so they must hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Interaction, OneMove,
    ::testing::Values(
        MoveCase{"ThreeSquaresNoLine", "Bar3H", 0, 0, {}, {{0, 0}, {0, 1}, {0, 2}}, 3, 0, "tetrimo_placement"},
        MoveCase{"ThreeSquaresRowAndColumn",
                 "Corner3BL",
                 9,
                 0,
                 bottomRowAndLeftColumnBut3(),
                 {{9, 0}, {9, 1}, {8, 0}},
                 3 + 30,
                 2,
                 "line_completed"}),
    [](const auto& p) { return std::string(p.param.label); });

// --- picking ---------------------------------------------------------------------------------

TEST_F(Play, PickedPieceIsFullSizeWithItsLowestSquaresAboveTheFingerWithinATenth) {
  // The three shapes differ in height and layout, yet each must hang with its lowest square the
  // same distance above the finger.
  offer({"Bar2V", "Corner3TR", "Dot1"});
  for (int i = 0; i < 3; ++i) {
    Tetrimo& p = piece(i);
    const Vec2 finger{0.3f, -1.0f};
    h.touch(0).began(p.originalSpawnPos.xy());
    h.step();
    h.touch(0).moved(finger);
    h.stepSeconds(0.1);
    EXPECT_TRUE(near(p.transform().localScale(), p.originalScale)) << i;
    float lowest = 1e9f;
    // Measured at the squares' centres, not their edges, which is what kLift refers to.
    for (const auto& sq : p.tetrimoPieces) lowest = std::min(lowest, sq->transform().position().y);
    EXPECT_NEAR(lowest, finger.y + kLift, 1e-4f) << i;
    EXPECT_NEAR(p.transform().position().x, finger.x, 1e-4f) << i;
    h.touch(0).ended();  // off the board: back it goes
    // The slide back must be over before the next round presses with the same finger.
    h.stepSeconds(0.2);
  }
}

// Whatever moves a piece hands it the place to follow; the piece reads no touch itself.
TEST_F(Play, ADraggedPieceFollowsThePlaceItIsHandedAndForgetsItWhenDropped) {
  Tetrimo& p = piece(0);
  const Vec3 rest = p.transform().position();
  // Called directly, without a touch, so the input handler takes no part and only the piece's own
  // following is tested.
  p.OnDrag();
  h.stepSeconds(0.15);
  EXPECT_NEAR(distance(p.transform().position(), rest), 0.0f, 1e-4f) << "nothing handed in: it stays";

  const Vec2 place{0.5f, -1.0f};
  p.setFingerPosition(place);
  h.stepSeconds(0.15);
  EXPECT_NEAR(p.transform().position().x, place.x, 1e-4f);
  // The x is taken as handed in; only the y is raised, so the finger does not cover the piece.
  EXPECT_NEAR(p.transform().position().y, place.y + p.liftAboveFinger(), 1e-4f);

  p.StopDrag();
  p.ReturnToSpawnPoint(0.1f);
  h.stepSeconds(0.2);
  // Starts a second drag without handing in a place. If the first one were still remembered, the
  // piece would leave its spawn point for (0.5, -1).
  p.OnDrag();
  h.stepSeconds(0.15);
  EXPECT_TRUE(near(p.transform().position(), p.originalSpawnPos)) << "the last drag's place is forgotten";
  p.StopDrag();
}

TEST_F(Play, PressOnTheEmptyPartOfASpawnPointPicksItsPiece) {
  offer({"Dot1", "Dot1", "Dot1"});
  const Vec3 pad = spawner->tetrimoSpawnPoints[1]->transform().position();
  h.touch(0).began({pad.x + 0.7f, pad.y - 0.7f});  // pad corner, far from the small square
  h.step();
  EXPECT_TRUE(handler->isDragging());
  EXPECT_EQ(handler->tetrimoToMove(), &piece(1));
  // The log line shows that the press was taken through the spawn point and not through a hit on
  // the piece itself.
  EXPECT_TRUE(test::HeadlessEngine::logged("Spawn point hit"));
}

// --- failed release ----------------------------------------------------------------------------

struct MissCase {
  const char* label;
  bool overFilledCell;  // else one square off the board
};

void PrintTo(const MissCase& m, std::ostream* os) { *os << m.label; }

class FailedRelease : public Play, public ::testing::WithParamInterface<MissCase> {};

// Both misses have one square over a free cell and one that cannot land, so they also check that a
// half-fitting piece shows no shadow. The second part catches the piece during its slide, when the
// return routine and the new drag would both want to move it.
TEST_P(FailedRelease, SoundsAndSlidesBackWithinATenthAgainWhenPickedDuringTheSlide) {
  offer({"Bar2H", "Dot1", "Dot1"});
  Tetrimo& p = piece(0);
  // Bar2H with square 0 on (4, 9): square 1 lies right of the board.
  if (GetParam().overFilledCell) fill(4, 5);
  // With (4, 5) filled and square 0 on (4, 4), Bar2H has its first square free and its second
  // blocked. On (4, 9) the second square would need column 10, which does not exist.
  const Vec2 miss = GetParam().overFilledCell ? fingerOnCell(p, 4, 4) : fingerOnCell(p, 4, 9);
  // Taken after the fill, so the comparison after the release covers the prefilled cell as well.
  const std::string boardMiss = GameStateSerializer::SerializeGridState(*grid);
  const int before = score();

  dragTo(0, miss);
  EXPECT_TRUE(shadowedCells().empty()) << "no partial preview";
  h.touch(0).ended();
  h.step();
  EXPECT_TRUE(soundPlayed("move_failed"));
  EXPECT_FALSE(handler->isDragging());
  EXPECT_EQ(InputHandler::touch_Id, -1);
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*grid), boardMiss);
  EXPECT_EQ(score(), before);
  h.stepSeconds(0.1);
  EXPECT_TRUE(near(p.transform().position(), p.originalSpawnPos));
  EXPECT_TRUE(near(p.transform().localScale(), p.spawnScale()));

  // Picked again halfway through its slide and dropped off the board: it slides back again.
  h.touch(0).began(p.originalSpawnPos.xy());
  h.step();
  h.touch(0).moved({0, -5.5f});
  h.stepSeconds(0.15);
  h.touch(0).ended();
  h.step(3);
  // Three frames after the release the slide must still be running; otherwise the next press would
  // only repeat an ordinary pick.
  ASSERT_TRUE(p.OnReturnToSpawnPointRoutine.running());
  // Presses where the piece is now, on its way, not at its spawn point.
  h.touch(0).began(p.transform().position().xy());
  h.step();
  EXPECT_TRUE(handler->isDragging());
  EXPECT_TRUE(p.isBeingDragged);
  // The pick has to stop the return routine, or it would go on pulling the piece home during the
  // drag.
  EXPECT_FALSE(p.OnReturnToSpawnPointRoutine.running());
  h.touch(0).moved({2.5f, -5.5f});
  h.stepSeconds(0.15);
  h.touch(0).ended();
  h.stepSeconds(0.1);
  EXPECT_TRUE(near(p.transform().position(), p.originalSpawnPos));
  EXPECT_TRUE(near(p.transform().localScale(), p.spawnScale()));
  EXPECT_FALSE(p.isBeingDragged);
  EXPECT_EQ(score(), before);
}

INSTANTIATE_TEST_SUITE_P(Interaction, FailedRelease,
                         ::testing::Values(MissCase{"OneSquareOffTheBoard", false}, MissCase{"OverAFilledCell", true}),
                         [](const auto& p) { return std::string(p.param.label); });

// --- a tap, or a release in the first frames of the pick ------------------------------------

// Pieces one row high: their follow position is the closest to the board, so a release that
// were tested there would land them on the bottom rows.
class EarlyRelease : public Play, public ::testing::WithParamInterface<const char*> {};

// The finger never moves in this test. Each piece is lifted 1, 2 or 5 frames after the press, from
// each spawn point in turn, and must come back every time with the board, score and stored game
// unchanged.
TEST_P(EarlyRelease, SendsThePieceBackWithTheMoveFailedSoundAndPlacesAndSavesNothing) {
  const std::string name = GetParam();
  const std::string emptyBoard = GameStateSerializer::SerializeGridState(*grid);
  for (int point = 0; point < TetrimoSpawner::kSpawnPointCount; ++point) {
    for (int frames : {1, 2, 5}) {
      SCOPED_TRACE(name + " at spawn point " + std::to_string(point) + ", lifted after " + std::to_string(frames) +
                   " frames");
      offer({name, name, name});
      Ref<Tetrimo> p = &piece(point);
      const int before = score();
      // Read after offer(), so whatever that call may have stored is part of the baseline and a
      // difference later can only come from the tap.
      const test::SavedGame saved = test::storedSavedGame(h.settings());
      h.touch(0).began(p->originalSpawnPos.xy());
      h.step(frames);
      ASSERT_TRUE(handler->isDragging());
      h.touch(0).ended();
      h.step();
      // Also guards the uses of `p` further down, since a placed piece leaves the Ref empty.
      ASSERT_TRUE(p) << "placed";
      EXPECT_TRUE(soundPlayed("move_failed"));
      EXPECT_EQ(GameStateSerializer::SerializeGridState(*grid), emptyBoard);
      EXPECT_EQ(score(), before);
      const test::SavedGame after = test::storedSavedGame(h.settings());
      EXPECT_EQ(after.board, saved.board);
      EXPECT_EQ(after.offer, saved.offer);
      EXPECT_EQ(after.score, saved.score);
      h.stepSeconds(0.1);
      EXPECT_TRUE(near(p->transform().position(), p->originalSpawnPos));
      EXPECT_TRUE(near(p->transform().localScale(), p->spawnScale()));
      // The "_AudioSource" object of this round would make the next round's sound check pass
      // without a new sound.
      h.stepSeconds(0.5);  // the sound has ended before the next tap
      ASSERT_FALSE(soundPlayed("move_failed"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Interaction, EarlyRelease, ::testing::Values("Dot1", "Bar2H", "Bar3H", "Bar4H", "Bar5H"),
                         [](const auto& p) { return std::string(p.param); });

// --- the preview keeps its promise ------------------------------------------------------------

// Whatever frame the finger lifts in, even while the piece is still growing and gliding to
// the finger: a drop shadow shows exactly where the release places the piece, and no shadow
// means the release refuses it.
class PreviewPromise : public Play, public ::testing::WithParamInterface<const char*> {};

// Takes the shadow shown just before the lift as the promise and compares it with the cells that
// the lift really fills. Each shape runs through five targets and seven lift times, 35 rounds on
// the same scene.
TEST_P(PreviewPromise, AShadowIsExactlyWhereLiftingNowPlacesThePiece) {
  const std::string name = GetParam();
  const std::pair<int, int> filled{2, 6};
  // Square 0 over: the centre, the bottom row, a corner, the right edge, a filled cell.
  const std::vector<std::pair<int, int>> targets{{5, 5}, {9, 4}, {0, 0}, {4, 9}, filled};
  for (auto [row, col] : targets) {
    for (int frames = 0; frames <= 6; ++frames) {
      SCOPED_TRACE(name + " to (" + std::to_string(row) + "," + std::to_string(col) + "), lifted " +
                   std::to_string(frames) + " frames after the press");
      // Clears the last round's piece from the board. Only the filled flags are reset, which is
      // enough because the checks below read nothing else from the cells.
      for (auto& g : grid->gridPieces) g->SetFilled(false);
      fill(filled.first, filled.second);
      offer({name, name, name});
      Ref<Tetrimo> p = &piece(0);
      std::set<int> target;  // the cells the squares cover once the piece is at the finger
      // Works out the landing cells from the shape alone, independently of the preview. One square
      // off the board or on a filled cell empties the whole set, since a piece lands whole or not
      // at all: Dot1 over (4, 9) expects cell 49, over (2, 6) nothing.
      for (const CellOffset o : p->shape.offsets()) {
        const int r = row + o.row, c = col + o.column;
        if (r < 0 || r >= grid->rowsCount || c < 0 || c >= grid->columnsCount || cell(r, c).isFilled) {
          target.clear();
          break;
        }
        target.insert(index(r, c));
      }
      const Vec2 finger = fingerOnCell(*p, row, col);

      h.touch(0).began(p->originalSpawnPos.xy());
      h.step();
      ASSERT_TRUE(handler->isDragging());
      h.touch(0).moved(finger);
      // With `frames` at 0 no frame runs here, so the move and the lift reach the handler in the
      // same step.
      h.step(frames);
      const std::set<int> shadow = shadowedCells();
      std::set<int> before;
      for (int k = 0; k < grid->rowsCount * grid->columnsCount; ++k)
        if (grid->model().filled(static_cast<std::size_t>(k))) before.insert(k);
      // Before the sixth frame the piece may still be on its way, so its shadow need not match the
      // final target yet. The agreement between shadow and placement is checked for every lift
      // time.
      if (frames == 6) {
        EXPECT_EQ(shadow, target) << "caught up with the finger";
      }

      h.touch(0).ended();
      h.step();
      std::set<int> placed;
      // One prefilled cell and one piece are too few to complete a line, so nothing is cleared and
      // the newly filled cells are exactly the ones the piece took.
      for (int k = 0; k < grid->rowsCount * grid->columnsCount; ++k)
        if (grid->model().filled(static_cast<std::size_t>(k)) && !before.count(k)) placed.insert(k);
      EXPECT_EQ(placed, shadow);
      EXPECT_EQ(!p, !shadow.empty()) << "placed exactly when a shadow showed";
      EXPECT_EQ(soundPlayed("move_failed"), shadow.empty());
      h.stepSeconds(0.6);  // the refill or the slide back is over, and its sound
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Interaction, PreviewPromise,
                         ::testing::Values("Dot1", "Bar3V", "Corner3BL", "Square9", "Bar5H"),
                         [](const auto& p) { return std::string(p.param); });

// --- refused presses -----------------------------------------------------------------------

struct RefusedCase {
  const char* label;
  // Sets the scene up and returns the world point of a press that must pick nothing.
  Vec2 (*arrange)(Play& p);
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class RefusedPress : public Play, public ::testing::WithParamInterface<RefusedCase> {
 public:
  // Press helpers for the table, which cannot reach the fixture's protected members.
  static Vec2 secondFinger(Play& p);
  static Vec2 gameOver(Play& p);
  static Vec2 underPauseButton(Play& p);
  static Vec2 behindPauseScreen(Play& p);
  static Vec2 behindMainMenu(Play& p);
};

Vec2 RefusedPress::secondFinger(Play& play) {
  // The table stores plain functions that take a Play&, but protected members can be reached only
  // through RefusedPress. The cast is valid because the test passes its own fixture, which is a
  // RefusedPress.
  auto& p = static_cast<RefusedPress&>(play);
  p.dragTo(0, {0, -1}, 0);  // finger 0 owns a pick
  return p.piece(1).originalSpawnPos.xy();
}
Vec2 RefusedPress::gameOver(Play& play) {
  auto& p = static_cast<RefusedPress&>(play);
  // Sets the state alone, without showing any screen, so the refusal must come from the state
  // itself.
  TamrixGameManager::instance->gameState = GameState::gameover;
  return p.piece(1).originalSpawnPos.xy();
}
Vec2 RefusedPress::underPauseButton(Play& play) {
  auto& p = static_cast<RefusedPress&>(play);
  // A piece lying under a button: the press is the button's alone.
  const Vec2 at = p.h.screenToWorld(p.h.findObject("PauseButton")->getComponent<RectTransform>()->screenCenter());
  // Moves the piece to the button's world position; a press there hits both, and the piece would
  // be picked if the button did not come first.
  p.piece(1).transform().setPosition({at.x, at.y, 0});
  p.h.step();
  return at;
}
Vec2 RefusedPress::behindPauseScreen(Play& play) {
  auto& p = static_cast<RefusedPress&>(play);
  GUIManager::instance->ShowPauseGUI();
  p.h.step();
  return p.piece(1).originalSpawnPos.xy();
}
Vec2 RefusedPress::behindMainMenu(Play& play) {
  auto& p = static_cast<RefusedPress&>(play);
  GUIManager::instance->ShowMainMenuGUI();
  p.h.step();
  return p.piece(1).originalSpawnPos.xy();
}

// Each arrangement leaves piece 1 under the point to press. The press always comes from finger 1,
// so in the second-finger case it competes with the drag owned by finger 0.
TEST_P(RefusedPress, PicksNothingAndLeavesAnyRunningDragAlone) {
  offer({"Dot1", "Bar2H", "Dot1"});
  const Vec2 at = GetParam().arrange(*this);
  Tetrimo& other = piece(1);
  const Vec3 otherPos = other.transform().position();
  // Read after the arrangement: a drag is running in the second-finger case, and it must still be
  // running, with the same finger tracked, at the end.
  const bool firstDragging = handler->isDragging();
  const int tracked = InputHandler::touch_Id;

  h.touch(1).began(at);
  h.step();
  // A piece picked by mistake would follow this move, so the position check below would notice it.
  h.touch(1).moved({at.x + 1, at.y + 2});
  h.step();
  EXPECT_FALSE(other.isBeingDragged);
  EXPECT_TRUE(near(other.transform().position(), otherPos));
  EXPECT_NE(handler->tetrimoToMove(), &other);
  h.touch(1).ended();
  h.step();
  EXPECT_EQ(handler->isDragging(), firstDragging) << "another finger's lift releases nothing";
  EXPECT_EQ(InputHandler::touch_Id, tracked);
  EXPECT_TRUE(near(other.transform().position(), otherPos));
}

INSTANTIATE_TEST_SUITE_P(Interaction, RefusedPress,
                         ::testing::Values(RefusedCase{"SecondFingerWhileOneDrags", &RefusedPress::secondFinger},
                                           RefusedCase{"DuringGameOver", &RefusedPress::gameOver},
                                           RefusedCase{"OnAButtonOverAPiece", &RefusedPress::underPauseButton},
                                           RefusedCase{"BehindThePauseScreen", &RefusedPress::behindPauseScreen},
                                           RefusedCase{"BehindTheMainMenu", &RefusedPress::behindMainMenu}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(Play, APressOnAButtonOverAPieceIsTheButtonsClickOnly) {
  offer({"Dot1", "Dot1", "Dot1"});
  const Vec2 at = h.screenToWorld(h.findObject("PauseButton")->getComponent<RectTransform>()->screenCenter());
  piece(1).transform().setPosition({at.x, at.y, 0});
  h.step();
  // Unlike the refused press above, the finger lifts where it went down, so the button gets a
  // complete click and opens the pause screen.
  h.touch(0).began(at);
  h.step();
  h.touch(0).ended();
  h.step();
  EXPECT_TRUE(h.findObject("PauseGUI")) << "the button took the press";
  EXPECT_FALSE(handler->isDragging());
  EXPECT_EQ(InputHandler::touch_Id, -1);
}

TEST_F(Play, MenuAndShopStatesDoNotRefuseAPress) {
  offer({"Dot1", "Dot1", "Dot1"});
  // Of the states tested here only gameover refuses a press. Behind the main menu it is the screen
  // that blocks the press, not GameState::menu, which is set here without showing that screen.
  for (GameState state : {GameState::menu, GameState::shop, GameState::game}) {
    TamrixGameManager::instance->gameState = state;
    h.touch(0).began(piece(0).originalSpawnPos.xy());
    h.step();
    EXPECT_TRUE(handler->isDragging()) << static_cast<int>(state);
    h.touch(0).ended();
    // The piece was lifted without a move and slides back; it must be home before the next round
    // presses its spawn point.
    h.stepSeconds(0.2);
  }
}

// --- a drag that ends without the finger lifting ---------------------------------------------

enum class Ending { canceled, applicationPause, liftAndTouchInOneFrame };
struct EndingCase {
  const char* label;
  Ending ending;
  bool overLegalPlace;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.label; }

class DragEnding : public Play, public ::testing::WithParamInterface<EndingCase> {};

// However the drag ends, the piece is treated as if the finger had lifted where it is: placed with
// 3 points over free cells, sent back otherwise. Finger 2 is used so that the tracked id differs
// from 0 and from the idle value -1.
TEST_P(DragEnding, ReleasesWhereThePieceIs) {
  const EndingCase& e = GetParam();
  offer({"Bar3H", "Dot1", "Dot1"});
  Ref<Tetrimo> p = &piece(0);
  const Vec3 home = p->originalSpawnPos;
  const int before = score();
  dragTo(0, e.overLegalPlace ? fingerOnCell(*p, 5, 3) : Vec2{0, -5.5f}, 2);
  switch (e.ending) {
    case Ending::canceled:
      h.touch(2).canceled();
      h.step();
      break;
    case Ending::applicationPause:
      h.engine().setApplicationPaused(true);  // released at once, before any frame
      // Checked before any step, because no frame may run while the application is paused and the
      // release cannot wait for one.
      EXPECT_EQ(InputHandler::touch_Id, -1);
      h.engine().setApplicationPaused(false);
      h.step();
      break;
    case Ending::liftAndTouchInOneFrame:
      h.touch(2).ended();
      // The new touch reuses id 2 in the same frame as the lift. The handler has to finish the old
      // drag first and then take the press; treating the two as one touch would lose either the
      // placement or the new pick.
      h.touch(2).began(piece(1).originalSpawnPos.xy());
      h.step();
      break;
  }
  if (e.overLegalPlace) {
    EXPECT_FALSE(p);
    EXPECT_EQ(score() - before, 3);
    EXPECT_TRUE(cell(5, 3).isFilled && cell(5, 4).isFilled && cell(5, 5).isFilled);
  } else {
    ASSERT_TRUE(p);
    EXPECT_TRUE(soundPlayed("move_failed"));
    h.stepSeconds(0.1);
    EXPECT_TRUE(near(p->transform().position(), home));
    EXPECT_TRUE(near(p->transform().localScale(), p->spawnScale()));
    EXPECT_EQ(score(), before);
  }
  if (e.ending == Ending::liftAndTouchInOneFrame) {
    // Checks only that something is being dragged; which piece the new press picked is left open.
    EXPECT_TRUE(handler->isDragging()) << "the new touch is a press of its own";
    EXPECT_EQ(InputHandler::touch_Id, 2);
  } else {
    EXPECT_FALSE(handler->isDragging());
    EXPECT_EQ(InputHandler::touch_Id, -1);
    EXPECT_TRUE(shadowedCells().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Interaction, DragEnding,
                         ::testing::Values(EndingCase{"CanceledOverALegalPlace", Ending::canceled, true},
                                           EndingCase{"CanceledOffTheBoard", Ending::canceled, false},
                                           EndingCase{"PauseOverALegalPlace", Ending::applicationPause, true},
                                           EndingCase{"PauseOffTheBoard", Ending::applicationPause, false},
                                           EndingCase{"LiftAndTouchInOneFrameOverALegalPlace",
                                                      Ending::liftAndTouchInOneFrame, true}),
                         [](const auto& p) { return std::string(p.param.label); });

// --- the picked piece goes away mid-drag --------------------------------------------------------

TEST_F(Play, PieceHiddenMidDragIsPickableAgainAtItsSpawnPointAtSpawnScale) {
  offer({"Bar3H", "Dot1", "Dot1"});
  Tetrimo& p = piece(0);
  dragTo(0, fingerOnCell(p, 5, 3));
  ASSERT_FALSE(shadowedCells().empty());
  p.sceneObject().setActive(false);
  // The handler gets one frame to notice that its piece is gone, end the drag and clear the
  // shadows.
  h.step();
  EXPECT_FALSE(handler->isDragging());
  EXPECT_EQ(InputHandler::touch_Id, -1);
  EXPECT_TRUE(shadowedCells().empty());
  h.touch(0).ended();  // the finger's lift, after the drag ended, does nothing
  h.step();
  EXPECT_FALSE(cell(5, 3).isFilled);

  p.sceneObject().setActive(true);
  // Checked with no frame in between: position and scale must already be reset when the piece is
  // shown again, not brought back by a slide.
  EXPECT_TRUE(near(p.transform().position(), p.originalSpawnPos));
  EXPECT_TRUE(near(p.transform().localScale(), p.spawnScale()));
  h.step();
  dragTo(0, fingerOnCell(p, 5, 3));
  EXPECT_TRUE(p.isBeingDragged);
  h.touch(0).ended();
  h.step();
  EXPECT_TRUE(cell(5, 3).isFilled && cell(5, 5).isFilled);
}

TEST_F(Play, OfferReplacedMidDragEndsTheDragAndTheNextPressPicks) {
  offer({"Bar3H", "Dot1", "Dot1"});
  dragTo(0, fingerOnCell(piece(0), 5, 3));
  // The step inside offer() gives the handler its frame to drop the destroyed piece, so the drag
  // must be over when the call returns.
  offer({"Dot1", "Bar2H", "Dot1"});  // a restore replaces the offer
  EXPECT_FALSE(handler->isDragging());
  EXPECT_EQ(InputHandler::touch_Id, -1);
  EXPECT_TRUE(shadowedCells().empty());
  // Finger 0 is still down. If it still drove a piece, the lift over (2, 2) would fill that cell.
  h.touch(0).moved(fingerOnCell(piece(0), 2, 2));
  h.step();
  h.touch(0).ended();
  h.step();
  EXPECT_FALSE(cell(2, 2).isFilled) << "the old finger drives nothing";
  // Uses a fresh finger and the new offer: Bar2H with square 0 on (2, 2) has to fill (2, 2) and
  // (2, 3).
  dragTo(1, fingerOnCell(piece(1), 2, 2), 1);
  h.touch(1).ended();
  h.step();
  EXPECT_TRUE(cell(2, 2).isFilled && cell(2, 3).isFilled);
}

TEST_F(Play, ReloadMidDragLeavesNoFingerTracked) {
  offer({"Bar3H", "Dot1", "Dot1"});
  dragTo(0, fingerOnCell(piece(0), 5, 3), 4);
  const std::string boardBefore = GameStateSerializer::SerializeGridState(*grid);
  h.loadScene(kGameSceneName);
  // The tracked finger id is static and outlives the scene, so it has to be reset when the handler
  // goes away. A leftover 4 would keep the new scene tied to a finger of the old one.
  EXPECT_EQ(InputHandler::touch_Id, -1);
  h.touch(4).ended();
  h.step();
  // The fixture's pointers still name objects of the old scene; they are fetched again before the
  // helpers or the board check use them.
  handler = h.find<InputHandler>();
  grid = Grid::instance.get();
  spawner = TetrimoSpawner::instance.get();
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*grid), boardBefore) << "going away placed nothing";
  TamrixGameManager::instance->OnPlayFromMenu();
  h.stepSeconds(0.5);
  // Finger 0 instead of 4 shows that a different finger can pick in the new scene.
  dragTo(0, {0, -1});
  EXPECT_TRUE(piece(0).isBeingDragged);
}

TEST_F(Play, HandlerSwitchedOffMidDragSendsThePieceBackAndPlacesNothing) {
  offer({"Bar3H", "Dot1", "Dot1"});
  Tetrimo& p = piece(0);
  dragTo(0, fingerOnCell(p, 5, 3));
  // The piece is over a legal place at this moment, so a drag ended by a normal release would have
  // placed it. Switching the handler off must send it back instead.
  handler->sceneObject().setActive(false);
  h.touch(0).ended();
  h.stepSeconds(0.15);
  EXPECT_FALSE(cell(5, 3).isFilled);
  EXPECT_TRUE(near(p.transform().position(), p.originalSpawnPos));
  // A piece placed here would leave a gap in the offer, and with the handler off the refill might
  // not follow.
  EXPECT_FALSE(spawner->HasToSpawnNewTetrimos()) << "no gap left without its refill";
  // Once switched on again, the handler must accept a new press on the same piece, with nothing
  // left over from the interrupted drag.
  handler->sceneObject().setActive(true);
  dragTo(0, fingerOnCell(p, 5, 3));
  EXPECT_TRUE(p.isBeingDragged);
}

}  // namespace
}  // namespace tamrix
