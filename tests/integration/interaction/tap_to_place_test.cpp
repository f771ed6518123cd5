// Tap to place: a tap takes a piece (it waits raised over its pad), a press on the board
// places it under the finger, a press elsewhere puts it back, and dragging still works. A
// seeded game played by taps is the same game as by drags. Without the option a tap places
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_bot.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "session/stored_keys.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

// One id serves every simulated touch here, so a began, moved and ended sequence reads as a single
// finger.
constexpr int kFinger = 3;
constexpr Vec2 kOffTheBoard{-3.0f, 4.6f};  // above the board's top-left corner, no widget there

// Returns void because the ASSERT macros leave the function with a plain return.
void startGame(test::HeadlessEngine& h, bool tapToPlace) {
  // The option is stored before the scene loads, so it is already in place whenever the game first
  // reads it.
  h.settings().set(StoredKeys::kTapToPlace, tapToPlace ? 1 : 0);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(0.5);
  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.stepSeconds(0.5);
  ASSERT_EQ(TamrixGameManager::instance->gameState, TamrixGameManager::GameState::game);
}

// Press and lift each get their own frame, so the game sees the finger down for one step before it
// goes up.
void tap(test::HeadlessEngine& h, Vec2 at) {
  h.touch(kFinger).began(at);
  h.step();
  h.touch(kFinger).ended(at);
  h.step();
}

// Goes through the spawner's scene, so it needs a loaded game scene that holds both the spawner
// and an input handler.
InputHandler& input() { return *TetrimoSpawner::instance->sceneObject().scene()->findComponent<InputHandler>(); }

// One move of the bot's choice; false when no move is left.
bool playMove(test::HeadlessEngine& h, bool byTap) {
  // The move is chosen before any touch, while the pieces rest on their pads; a null piece means
  // that nothing is left to play.
  const DemoBot::Move m = DemoBot::chooseMove();
  if (!m.piece) return false;
  const Vec2 pad = m.piece->originalSpawnPos.xy();
  if (byTap) {
    tap(h, pad);
    h.step(3);
    tap(h, m.origin.xy());  // the piece goes under the finger
  } else {
    // A dragged piece rides above the finger by its lift, so the finger must stop that much lower
    // than the target. With a lift of 2, an origin at y 5 needs the finger at y 3. A tap aims at
    // the origin itself.
    const Vec2 to{m.origin.x, m.origin.y - m.piece->liftAboveFinger()};
    h.touch(kFinger).began(pad);
    h.step();
    // The drag is spread over ten frames: i = 1 covers a tenth of the way and i = 10 reaches the
    // target, where the finger then lifts.
    for (int i = 1; i <= 10; ++i) {
      h.touch(kFinger).moved(pad + (to - pad) * (static_cast<float>(i) / 10));
      h.step();
    }
    h.touch(kFinger).ended(to);
    h.step();
  }
  // Everything settles (the fling's draws, the refill's glide) before the next choice.
  h.stepSeconds(1.0);
  return true;
}

// The results that outlive a game's engine. The replay text also tells apart two games that happen
// to end with equal moves and score.
struct Game {
  int moves = 0;
  int score = 0;
  std::string replay;
};

// Each call plays on its own engine with the same default options, so only the way of placing
// differs between two calls. The state is tested before playMove, so no move is tried once the
// game has left play.
Game play30(bool byTap) {
  test::HeadlessEngine h;
  startGame(h, byTap);
  Game g;
  while (g.moves < 30 && TamrixGameManager::instance->gameState == TamrixGameManager::GameState::game &&
         playMove(h, byTap))
    ++g.moves;
  // Score and replay are copied out while the engine still lives; it is destroyed on return.
  g.score = ScoreHandler::instance->score;
  g.replay = TetrimoSpawner::instance->record.replayText();
  return g;
}

TEST(TapToPlace, ASeededGameByTapsIsTheSameGameAsByDrags) {
  const Game dragged = play30(false);
  // Stops here unless the dragged game ran its full length, since two games that both ended at
  // once would match and prove nothing.
  ASSERT_EQ(dragged.moves, 30);
  const Game tapped = play30(true);
  EXPECT_EQ(tapped.moves, 30);
  EXPECT_EQ(tapped.score, dragged.score);
  EXPECT_EQ(tapped.replay, dragged.replay);
}

// Each test gets a fresh engine and a started game with the option on.
class TapToPlaceMoves : public ::testing::Test {
 protected:
  void SetUp() override { startGame(h, true); }
  Tetrimo& piece(int slot) { return *TetrimoSpawner::instance->spawnedTetrimos[static_cast<std::size_t>(slot)]; }
  // Checks the scale as well as the position, because a waiting piece is both raised and larger
  // than one at rest.
  static bool onPad(const Tetrimo& p) {
    return distance(p.transform().position(), p.originalSpawnPos) < 1e-3f &&
           distance(p.transform().localScale(), p.spawnScale()) < 1e-3f;
  }
  test::HeadlessEngine h;
};

TEST_F(TapToPlaceMoves, ATapRaisesThePieceAndATapOffTheBoardPutsItBack) {
  Tetrimo& p = piece(0);
  tap(h, p.originalSpawnPos.xy());
  // Leaves time for the rise to finish, as the height is checked to within 0.001.
  h.stepSeconds(0.2);
  EXPECT_EQ(input().tapPicked(), &p);
  EXPECT_NEAR(p.transform().position().y, p.originalSpawnPos.y + InputHandler::kRaise, 1e-3f);
  EXPECT_GT(p.transform().localScale().x, p.spawnScale().x) << "it rises over its pad";
  const int before = ScoreHandler::instance->score;

  tap(h, kOffTheBoard);
  h.stepSeconds(0.2);
  EXPECT_EQ(input().tapPicked(), nullptr);
  EXPECT_TRUE(onPad(p));
  EXPECT_EQ(ScoreHandler::instance->score, before) << "nothing placed";
}

TEST_F(TapToPlaceMoves, APressOnTheBoardShowsTheShadowUnderTheFingerAndTheLiftPlacesIt) {
  const DemoBot::Move m = DemoBot::chooseMove();
  ASSERT_TRUE(m.piece);
  const int squares = static_cast<int>(m.piece->tetrimoPieces.size());
  const int before = ScoreHandler::instance->score;
  tap(h, m.piece->originalSpawnPos.xy());
  // The finger stays down over the board, so the preview can be checked before the lift places the
  // piece.
  h.touch(kFinger).began(m.origin.xy());
  h.step();
  EXPECT_NEAR(distance(m.piece->transform().position().xy(), m.origin.xy()), 0, 1e-3f) << "under the finger";
  int shadows = 0;
  // Each enabled shader adds one, so the total must equal the number of squares in the piece.
  for (const auto& cell : Grid::instance->gridPieces) shadows += cell->blockShader->enabled();
  EXPECT_EQ(shadows, squares);
  h.touch(kFinger).ended();
  h.step();
  // A lower bound: placing a piece of 4 squares must add at least 4 points, and a move that earns
  // more still passes.
  EXPECT_GE(ScoreHandler::instance->score, before + squares);
  EXPECT_EQ(input().tapPicked(), nullptr);
}

TEST_F(TapToPlaceMoves, ATapOnAnotherPieceTakesThatOneAndADragStillPlaces) {
  Tetrimo& first = piece(0);
  Tetrimo& second = piece(1);
  tap(h, first.originalSpawnPos.xy());
  // The second tap comes while the first piece is waiting, so it must both send that one home and
  // take the other.
  tap(h, second.originalSpawnPos.xy());
  h.stepSeconds(0.2);
  EXPECT_EQ(input().tapPicked(), &second);
  EXPECT_TRUE(onPad(first));

  const DemoBot::Move m = DemoBot::chooseMove();
  ASSERT_TRUE(m.piece);
  const int before = ScoreHandler::instance->score;
  const Vec2 to{m.origin.x, m.origin.y - m.piece->liftAboveFinger()};
  // The chosen piece may be the one still waiting, so the drag starts from its pad position and
  // not from where it is drawn.
  h.touch(kFinger).began(m.piece->originalSpawnPos.xy());
  h.step();
  h.touch(kFinger).moved(to);
  h.stepSeconds(0.2);
  h.touch(kFinger).ended(to);
  h.step();
  EXPECT_GT(ScoreHandler::instance->score, before) << "a drag places as ever";
}

TEST_F(TapToPlaceMoves, AMouseOverTheBoardShowsTheWaitingPieceUnderThePointer) {
  const DemoBot::Move m = DemoBot::chooseMove();
  ASSERT_TRUE(m.piece);
  Tetrimo& p = *m.piece;
  tap(h, p.originalSpawnPos.xy());
  // Sends a bare mouse move, with no press, so whatever follows comes from hovering alone. The
  // event takes screen coordinates, hence the conversion from world space.
  const auto pointerAt = [&](Vec2 world) {
    h.engine().input().push({InputEvent::Kind::MouseMove, 0, h.worldToScreen(world)});
    h.stepSeconds(0.2);
  };
  pointerAt(m.origin.xy());
  EXPECT_NEAR(distance(p.transform().position().xy(), m.origin.xy()), 0, 1e-3f);
  int shadows = 0;
  for (const auto& cell : Grid::instance->gridPieces) shadows += cell->blockShader->enabled();
  EXPECT_EQ(shadows, static_cast<int>(p.tetrimoPieces.size()));
  // Leaving the board must clear the shadows and return the piece to its raised place, without
  // dropping the selection as a press there would.
  pointerAt(kOffTheBoard);
  EXPECT_NEAR(p.transform().position().y, p.originalSpawnPos.y + InputHandler::kRaise, 1e-3f) << "back over its pad";
  for (const auto& cell : Grid::instance->gridPieces) EXPECT_FALSE(cell->blockShader->enabled());
  EXPECT_EQ(input().tapPicked(), &p) << "still waiting for a press on the board";
}

// On desktop the mouse reaches the board before it clicks, and the waiting piece is under it.
TEST_F(TapToPlaceMoves, AClickWhereTheHoveringPieceShowsPlacesIt) {
  const DemoBot::Move m = DemoBot::chooseMove();
  ASSERT_TRUE(m.piece);
  const int squares = static_cast<int>(m.piece->tetrimoPieces.size());
  const int before = ScoreHandler::instance->score;
  tap(h, m.piece->originalSpawnPos.xy());
  // The hover brings the piece under the pointer first, so the click lands on the piece itself and
  // must still count as a press on the board.
  h.engine().input().push({InputEvent::Kind::MouseMove, 0, h.worldToScreen(m.origin.xy())});
  h.stepSeconds(0.2);
  tap(h, m.origin.xy());
  h.stepSeconds(0.2);
  EXPECT_GE(ScoreHandler::instance->score, before + squares);
  EXPECT_EQ(input().tapPicked(), nullptr);
}

// A quick click comes down and up between two frames: the piece is still taken and placed.
TEST_F(TapToPlaceMoves, TapsThatLiftInTheFrameTheyCameDownStillTakeAndPlace) {
  const DemoBot::Move m = DemoBot::chooseMove();
  ASSERT_TRUE(m.piece);
  const int before = ScoreHandler::instance->score;
  const int squares = static_cast<int>(m.piece->tetrimoPieces.size());
  // Both events are queued before any step, unlike in tap, so a single frame receives the press
  // and the lift together.
  const auto quickTap = [&](Vec2 at) {
    h.touch(kFinger).began(at);
    h.touch(kFinger).ended(at);
    h.stepSeconds(0.2);
  };
  quickTap(m.piece->originalSpawnPos.xy());
  EXPECT_EQ(input().tapPicked(), m.piece);
  quickTap(m.origin.xy());
  EXPECT_GE(ScoreHandler::instance->score, before + squares);
}

TEST(TapToPlaceOff, ATapPlacesNothing) {
  test::HeadlessEngine h;
  startGame(h, false);
  const DemoBot::Move m = DemoBot::chooseMove();
  ASSERT_TRUE(m.piece);
  Tetrimo& p = *m.piece;
  const int before = ScoreHandler::instance->score;
  tap(h, p.originalSpawnPos.xy());
  // With the option on, this second tap would place the piece; here it must leave score, selection
  // and position unchanged.
  tap(h, m.origin.xy());
  h.stepSeconds(0.3);
  EXPECT_EQ(ScoreHandler::instance->score, before);
  EXPECT_EQ(input().tapPicked(), nullptr);
  EXPECT_NEAR(distance(p.transform().position(), p.originalSpawnPos), 0, 1e-3f);
}

}  // namespace
}  // namespace tamrix
