// Play with a game controller, through SDL's virtual controller and the real game scene:
// a short game picks, moves, places, clears and saves as touch does and rumbles on the
// clear; B puts back and then pauses, Start resumes; on the menu B closes a window, the
// d-pad moves the focus ring and A presses; at game over the pad is refused as a touch is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/play_controls.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/haptics.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"
#include "support/virtual_pad.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

class PadPlay : public ::testing::Test {
 protected:
  static test::HarnessOptions options() {
    test::HarnessOptions o;
    o.video = true;
    o.gamepads = true;
    o.width = 360;
    o.height = 640;
    return o;
  }
  PadPlay() : h(options()) {}
  void SetUp() override {
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    h.buildScene(kGameSceneName, buildGameScene);
    h.step();
    ASSERT_EQ(h.engine().input().padCount(), 1);
  }
  void startGame() {
    TamrixGameManager::instance->OnPlayFromMenu();
    h.stepSeconds(0.5);
  }
  // A button pressed for one frame and released.
  void press(SDL_GameControllerButton b) {
    pad.button(b, true);
    h.step();
    pad.button(b, false);
    h.step();
  }
  static PlayControls& controls() { return *PlayControls::instance; }
  static int score() { return ScoreHandler::instance->score; }
  // D-pad presses from the held cell to `cell`.
  void moveTo(int cell) {
    const int columns = Grid::instance->columnsCount;
    for (int guard = 0; guard < 40 && controls().heldCell() != cell; ++guard) {
      const int at = controls().heldCell();
      ASSERT_GE(at, 0);
      if (at / columns != cell / columns)
        press(at / columns < cell / columns ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
      else
        press(at % columns < cell % columns ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
    ASSERT_EQ(controls().heldCell(), cell);
  }
  void fillTopRowButTheLast() {
    for (int c = 0; c < Grid::instance->columnsCount - 1; ++c) {
      GridPiece& cell = *Grid::instance->gridPieces[static_cast<std::size_t>(c)];
      cell.SetFilled(true);
      cell.SetTetrimoThatFillsMe("Dot1");
    }
  }
  static Tetrimo* offered(int slot) {
    return TetrimoSpawner::instance->tetrimoSpawnPoints[static_cast<std::size_t>(slot)]->assignedTetrimo.get();
  }

  test::HeadlessEngine h;
  test::VirtualPad pad;  // after the engine: SDL's controllers are open by then
};

TEST_F(PadPlay, AShortGamePlacesClearsRumblesAndSavesAsTouchDoes) {
  startGame();
  fillTopRowButTheLast();
  ASSERT_EQ(TetrimoSpawner::instance->SetSpawnedTetrimosByConfiguration({"Bar2H", "Dot1", "Dot1"}),
            OfferRestoreResult::restored);
  h.step();

  // Y picks the first piece, X goes back a piece (round to the last), Y twice comes to the
  // middle one.
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(controls().heldPiece(), offered(0));
  press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(controls().heldPiece(), offered(2));
  press(SDL_CONTROLLER_BUTTON_Y);
  press(SDL_CONTROLLER_BUTTON_Y);
  ASSERT_EQ(controls().heldPiece(), offered(1));
  moveTo(Grid::instance->columnsCount - 1);  // the gap in the top row
  const int before = score();
  const int pulsesBefore = Haptics::pulseCount();
  press(SDL_CONTROLLER_BUTTON_A);
  h.stepSeconds(0.5);
  EXPECT_EQ(score(), before + 1 + 10) << "one square and one line";
  EXPECT_EQ(controls().heldPiece(), nullptr);
  EXPECT_FALSE(Grid::instance->model().filled(0));
  EXPECT_EQ(Haptics::pulseCount(), pulsesBefore + 1);
  ASSERT_FALSE(pad.rumbles.empty());
  EXPECT_GT(pad.rumbles.front().low, 0);
  const test::SavedGame saved = test::storedSavedGame(h.settings());
  EXPECT_EQ(saved.board, GameStateSerializer::SerializeGridState(*Grid::instance));
  EXPECT_EQ(saved.score, score());
  EXPECT_TRUE(saved.marked);

  // The stick moves as the d-pad does: a push right, back to rest, and the bar lands.
  press(SDL_CONTROLLER_BUTTON_Y);
  ASSERT_EQ(offered(0)->sceneObject().name(), "Bar2H");
  ASSERT_EQ(controls().heldPiece(), offered(0));
  const int start = controls().heldCell();
  pad.stick(1, 0);
  h.step();
  pad.stick(0, 0);
  h.step(2);
  EXPECT_EQ(controls().heldCell(), start + 1);
  const int beforeBar = score();
  press(SDL_CONTROLLER_BUTTON_A);
  h.stepSeconds(0.5);
  EXPECT_EQ(score(), beforeBar + 2);
  EXPECT_EQ(test::storedSavedGame(h.settings()).board, GameStateSerializer::SerializeGridState(*Grid::instance));
}

TEST_F(PadPlay, BPutsBackThenPausesAndStartResumes) {
  startGame();
  press(SDL_CONTROLLER_BUTTON_Y);
  Tetrimo* held = controls().heldPiece();
  ASSERT_NE(held, nullptr);
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  press(SDL_CONTROLLER_BUTTON_B);
  h.stepSeconds(0.3);
  EXPECT_EQ(controls().heldPiece(), nullptr);
  EXPECT_EQ(held->sceneObject().transform().position(), held->originalSpawnPos) << "slid back";
  EXPECT_EQ(h.findObject("PauseGUI"), nullptr);
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_NE(h.findObject("PauseGUI"), nullptr);
  press(SDL_CONTROLLER_BUTTON_Y);  // the pause screen covers the offer
  EXPECT_EQ(controls().heldPiece(), nullptr);
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(h.findObject("PauseGUI"), nullptr);
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_NE(h.findObject("PauseGUI"), nullptr);
}

TEST_F(PadPlay, OnTheMenuTheDpadMovesTheFocusAndAPresses) {
  ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::menu);
  // B is the way out of a window, as Esc is.
  ASSERT_TRUE(test::click(h, "SettingsButton"));
  h.stepSeconds(0.3);
  ASSERT_NE(h.findObject("SettingsWindow"), nullptr);
  press(SDL_CONTROLLER_BUTTON_B);
  h.stepSeconds(0.3);
  EXPECT_EQ(h.findObject("SettingsWindow"), nullptr);

  // From no focus, a direction puts the ring on a button; walk to Play and press it.
  for (int guard = 0; guard < 8; ++guard) {
    const auto* focused = EventSystem::current()->focused();
    if (focused && focused->sceneObject().name() == "PlayButton") break;
    press(guard == 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
  }
  ASSERT_NE(EventSystem::current()->focused(), nullptr);
  ASSERT_EQ(EventSystem::current()->focused()->sceneObject().name(), "PlayButton");
  press(SDL_CONTROLLER_BUTTON_A);
  h.step();
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
}

TEST_F(PadPlay, AtGameOverThePadPicksNothing) {
  startGame();
  press(SDL_CONTROLLER_BUTTON_Y);  // a pick until then
  ASSERT_NE(controls().heldPiece(), nullptr);
  press(SDL_CONTROLLER_BUTTON_B);
  h.stepSeconds(0.3);
  TetrimoSpawner::instance->startTask(TamrixGameManager::instance->GameOver(0));
  h.step();
  ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::gameover);
  for (auto b : {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_A}) {
    press(b);
    EXPECT_EQ(controls().heldPiece(), nullptr) << b;
  }
}

}  // namespace
}  // namespace tamrix
