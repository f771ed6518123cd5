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
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_scene.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;
constexpr float kLift = 1.45f;  // the squares' lowest centres above the finger

// The constructor leaves each test in a running game: the scene is built and stepped before the
// manager's instance is used, and play starts before the half second in which the offer glides in.
// Tests that press a spawn point rely on the pieces having arrived.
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

  // An ASSERT in a void helper returns from the helper alone, so after a failure here the calling
  // test still runs on.
  void offer(const std::vector<std::string>& names) {
    ASSERT_EQ(spawner->SetSpawnedTetrimosByConfiguration(names), OfferRestoreResult::restored);
    h.step();
  }
  // Looks the piece up by its present slot. A placement shifts the offer, so the same number then
  // means another piece, and a reference taken earlier may outlive its piece.
  Tetrimo& piece(int i) { return *spawner->spawnedTetrimos[static_cast<std::size_t>(i)]; }
  // Row-major: with ten columns, row 9 and column 1 give 91. The cell sets below use the same
  // numbering, which is what lets them be compared directly.
  int index(int r, int c) const { return r * grid->columnsCount + c; }
  GridPiece& cell(int r, int c) { return *grid->gridPieces[static_cast<std::size_t>(index(r, c))]; }
  // Fills the cell directly on the grid, without a move, so a test can prepare a board without
  // using up a piece of the offer.
  void fill(int r, int c) {
    cell(r, c).SetFilled(true);
    cell(r, c).SetTetrimoThatFillsMe("Dot1");
  }
  // The finger point that holds the piece's square 0 over `at` once it has caught up.
  static Vec2 fingerFor(const Tetrimo& p, Vec3 at) {
    // Works backwards from the wanted cell: square 0's offset at full size gives the piece's
    // origin, and the origin less the piece's lower half and the lift gives the finger. With a
    // scaled offset of (-0.5, 0), a target of (2, 3) and a lower half of 0.5, the origin is (2.5,
    // 3) and the finger is at (2.5, 1.05).
    const Vec3 l = p.tetrimoPieces[0]->transform().localPosition();
    const Vec3 origin{at.x - l.x * p.originalScale.x, at.y - l.y * p.originalScale.y, 0};
    return {origin.x, origin.y - (std::fabs(p.centroid().y - p.minAndMaxPoints()[0].y) + kLift)};
  }
  Vec2 fingerOnCell(const Tetrimo& p, int r, int c) { return fingerFor(p, cell(r, c).transform().position()); }

  // Picks piece i from its spawn point and drags it to `finger`, long enough to catch up.
  void dragTo(int i, Vec2 finger, int fingerId = 0) {
    // The press gets a step of its own so that the drag has begun before the finger moves. The
    // 0.15 s afterwards is longer than the tenth of a second in which a picked piece must reach
    // the finger.
    h.touch(fingerId).began(piece(i).originalSpawnPos.xy());
    h.step();
    ASSERT_TRUE(handler->isDragging());
    h.touch(fingerId).moved(finger);
    h.stepSeconds(0.15);
  }
  std::set<int> shadowedCells() {
    std::set<int> out;
    for (std::size_t k = 0; k < grid->gridPieces.size(); ++k)
      if (grid->gridPieces[k]->blockShader->enabled()) out.insert(static_cast<int>(k));
    return out;
  }
  std::set<int> litCells() {
    std::set<int> out;
    for (std::size_t k = 0; k < grid->gridPieces.size(); ++k) {
      // Only cells already filled count, so the cells under a piece still in the hand are left out
      // even when they belong to a line it would complete.
      const GridPiece& g = *grid->gridPieces[k];
      if (g.isFilled && g.graphicWhenFilled->sprite->name == kLitBlockSpriteName) out.insert(static_cast<int>(k));
    }
    return out;
  }
  static std::string spriteOf(const TetrimoPiece& sq) {
    return sq.sceneObject().getComponentInChildren<SpriteRenderer>(true)->sprite->name;
  }
  static bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-4f; }
  // Goes by the scene object named after the clip, for example move_failed_AudioSource, so it
  // works without listening to any device.
  bool soundPlayed(const std::string& clip) { return h.findObject(clip + "_AudioSource") != nullptr; }
  int score() const { return ScoreHandler::instance->score; }

  test::HeadlessEngine h;
  // These three are borrowed from the scene that h holds and are not freed here.
  Grid* grid = nullptr;
  TetrimoSpawner* spawner = nullptr;
  InputHandler* handler = nullptr;
};

// --- one move, end to end ------------------------------------------------------------------

struct MoveCase {
  const char* label;
  const char* pieceName;
  int row, col;                           // cell under square 0
  std::vector<std::pair<int, int>> prefill;
  std::vector<std::pair<int, int>> target;  // cells the squares land on
  int scoreGain;
  // The tests only ask whether this is zero; the worth of the lines is checked through scoreGain.
  int linesCleared;  // rows + columns
  const char* sound;
};

// Fills 8 cells of row 9 and 8 of column 0, leaving (9, 0), (9, 1) and (8, 0) open. The corner (9,
// 0) lies on both lines, so one three-square corner piece completes the row and the column
// together.
std::vector<std::pair<int, int>> bottomRowAndLeftColumnBut3() {
  std::vector<std::pair<int, int>> out;
  for (int c = 2; c < 10; ++c) out.push_back({9, c});
  for (int r = 0; r < 8; ++r) out.push_back({r, 0});
  return out;
}

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct, so it has to stay in the same namespace as MoveCase.
void PrintTo(const MoveCase& m, std::ostream* os) { *os << m.label; }

class OneMove : public Play, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(OneMove, PreviewThenPlaceScoreClearRefillAndSave) {
  const MoveCase& m = GetParam();
  offer({m.pieceName, "Dot1", "Bar2H"});
  for (auto [r, c] : m.prefill) fill(r, c);
  // Names are copied before the move, because afterwards slots 0 and 1 hold the pieces that were
  // in slots 1 and 2.
  const std::string second = piece(1).sceneObject().name(), third = piece(2).sceneObject().name();
  const int before = score();

  // A Ref turns false once its piece is destroyed, which is what the check after the release
  // reads; a plain reference would dangle there.
  Ref<Tetrimo> moving = &piece(0);
  dragTo(0, fingerOnCell(piece(0), m.row, m.col));
  ASSERT_TRUE(moving);

  // Preview: shadows on exactly the target cells; lit rows and columns this drop completes.
  std::set<int> target;
  for (auto [r, c] : m.target) target.insert(index(r, c));
  EXPECT_EQ(shadowedCells(), target);
  std::set<int> expectLit;
  // The completed lines consist of the prefilled cells plus the target cells, but the targets are
  // not filled until the release, so just the prefilled ones are expected to be lit.
  if (m.linesCleared > 0) {
    for (auto [r, c] : m.prefill) expectLit.insert(index(r, c));
  }
  EXPECT_EQ(litCells(), expectLit);
  // Without a completed line no particular sprite is demanded, only that every square shows the
  // same one as square 0.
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
  // In the clearing case the cells just landed on must be empty again, since each of them lies on
  // a completed line.
  for (auto [r, c] : m.target) EXPECT_EQ(cell(r, c).isFilled, m.linesCleared == 0) << r << "," << c;
  if (m.linesCleared == 0) {
    for (auto [r, c] : m.target) EXPECT_EQ(cell(r, c).tetrimoPieceThatFillsMeName, m.pieceName);
  }
  for (auto [r, c] : m.prefill) EXPECT_EQ(cell(r, c).isFilled, m.linesCleared == 0);

  // Refill: the two behind the gap slide forward, one new piece enters at the last point.
  EXPECT_EQ(piece(0).sceneObject().name(), second);
  EXPECT_EQ(piece(1).sceneObject().name(), third);
  // Stops the test here if the last slot was not refilled, as the loop below dereferences all
  // three pieces.
  ASSERT_NE(spawner->spawnedTetrimos[2].get(), nullptr);
  // The slots change at the release, but the pieces glide to their points, so positions and sizes
  // are compared only after this wait.
  h.stepSeconds(0.5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(near(piece(i).transform().position(), spawner->tetrimoSpawnPoints[i]->transform().position()));
    EXPECT_TRUE(near(piece(i).transform().localScale(), piece(i).spawnScale()));
  }
  // The saved game holds the board after the move and the refilled offer.
  EXPECT_EQ(h.settings().get("LAST_GRID_STATE", ""), GameStateSerializer::SerializeGridState(*grid));
  EXPECT_EQ(h.settings().get("LAST_SPAWNER_STATE", ""), GameStateSerializer::SerializeSpawnerState(*spawner));
  EXPECT_EQ(h.settings().get("LAST_SCORE", -1), score());
  // Reads the save back through the loader as well, so the stored text is shown to be readable and
  // to keep the row-major cell order.
  const std::vector<GridPieceConfiguration> saved = GameStateSerializer::LoadGridConfiguration();
  for (auto [r, c] : m.target) EXPECT_EQ(saved[static_cast<std::size_t>(index(r, c))].ActivationState(), m.linesCleared == 0);
}

// The first case puts three squares on an empty board for 3 points. The second adds 30 for
// completing row 9 and column 0 with one drop, 33 in all. GoogleTest needs the labels to be unique
// and free of spaces, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Interaction, OneMove,
    ::testing::Values(MoveCase{"ThreeSquaresNoLine", "Bar3H", 0, 0, {}, {{0, 0}, {0, 1}, {0, 2}}, 3, 0, "tetrimo_placement"},
                      MoveCase{"ThreeSquaresRowAndColumn", "Corner3BL", 9, 0, bottomRowAndLeftColumnBut3(),
                               {{9, 0}, {9, 1}, {8, 0}}, 3 + 30, 2, "line_completed"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- picking ---------------------------------------------------------------------------------

TEST_F(Play, PickedPieceIsFullSizeWithItsLowestSquaresAboveTheFingerWithinATenth) {
  offer({"Bar2V", "Corner3TR", "Dot1"});
  for (int i = 0; i < 3; ++i) {
    Tetrimo& p = piece(i);
    // With the finger at y = -1.0 the lowest square centre must end at -1.0 + 1.45 = 0.45,
    // whatever the shape of the piece.
    const Vec2 finger{0.3f, -1.0f};
    h.touch(0).began(p.originalSpawnPos.xy());
    h.step();
    h.touch(0).moved(finger);
    h.stepSeconds(0.1);
    EXPECT_TRUE(near(p.transform().localScale(), p.originalScale)) << i;
    float lowest = 1e9f;
    for (const auto& sq : p.tetrimoPieces) lowest = std::min(lowest, sq->transform().position().y);
    EXPECT_NEAR(lowest, finger.y + kLift, 1e-4f) << i;
    EXPECT_NEAR(p.transform().position().x, finger.x, 1e-4f) << i;
    h.touch(0).ended();  // off the board: back it goes
    // The loop needs each piece back in its slot before the next press: a placement would shift
    // the offer, and piece(i) would then skip one.
    h.stepSeconds(0.2);
  }
}

TEST_F(Play, PressOnTheEmptyPartOfASpawnPointPicksItsPiece) {
  offer({"Dot1", "Dot1", "Dot1"});
  const Vec3 pad = spawner->tetrimoSpawnPoints[1]->transform().position();
  h.touch(0).began({pad.x + 0.7f, pad.y - 0.7f});  // pad corner, far from the small square
  h.step();
  EXPECT_TRUE(handler->isDragging());
  // Compares addresses because all three pieces are Dot1 and a name could not tell them apart. The
  // log line checked next shows that the press went through the spawn point.
  EXPECT_EQ(handler->tetrimoToMove(), &piece(1));
  EXPECT_TRUE(test::HeadlessEngine::logged("Spawn point hit"));
}

// --- failed release ----------------------------------------------------------------------------

struct MissCase {
  const char* label;
  bool overFilledCell;  // else one square off the board
};

void PrintTo(const MissCase& m, std::ostream* os) { *os << m.label; }

class FailedRelease : public Play, public ::testing::WithParamInterface<MissCase> {};

TEST_P(FailedRelease, SoundsAndSlidesBackWithinATenthAgainWhenPickedDuringTheSlide) {
  offer({"Bar2H", "Dot1", "Dot1"});
  // This reference may be held to the end of the test because a failed release keeps the piece,
  // unlike a placement.
  Tetrimo& p = piece(0);
  // Bar2H with square 0 on (4, 9): square 1 lies right of the board.
  if (GetParam().overFilledCell) fill(4, 5);
  // In both cases square 0 is over a free cell and only square 1 fails: at (4, 5), which is
  // filled, or at column 10, past the last column. That makes the empty preview below a check that
  // a partial fit shows nothing.
  const Vec2 miss = GetParam().overFilledCell ? fingerOnCell(p, 4, 4) : fingerOnCell(p, 4, 9);
  // Taken after the prefill and before the drag, so any difference later comes from the failed
  // drop.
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
  // Three steps at sixty a second are 0.05 s, about half of the tenth of a second allowed for the
  // slide. The assertion that follows makes sure the next press really meets a moving piece.
  h.step(3);
  ASSERT_TRUE(p.OnReturnToSpawnPointRoutine.running());
  // Presses where the piece is now, since it has not yet reached its spawn point.
  h.touch(0).began(p.transform().position().xy());
  h.step();
  EXPECT_TRUE(handler->isDragging());
  EXPECT_TRUE(p.isBeingDragged);
  // The pick has to end the slide, or the routine would go on pulling the piece home while the
  // finger drags it.
  EXPECT_FALSE(p.OnReturnToSpawnPointRoutine.running());
  h.touch(0).moved({2.5f, -5.5f});
  h.stepSeconds(0.15);
  h.touch(0).ended();
  h.stepSeconds(0.1);
  // The piece must return to its original spawn point, not to the spot in mid-slide where it was
  // picked up the second time.
  EXPECT_TRUE(near(p.transform().position(), p.originalSpawnPos));
  EXPECT_TRUE(near(p.transform().localScale(), p.spawnScale()));
  EXPECT_FALSE(p.isBeingDragged);
  EXPECT_EQ(score(), before);
}

INSTANTIATE_TEST_SUITE_P(Interaction, FailedRelease,
                         ::testing::Values(MissCase{"OneSquareOffTheBoard", false}, MissCase{"OverAFilledCell", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tamrix
