// The whole walk through the real game scene: splash, menu, continuing a saved game, a drag
// whose drop would clear a row and a column, a placement, pause and resume, the game that
// then ends with no move left, the game-over popup, restart and home. Every state drawn is
// one a player can reach. With video on, every screen is drawn at the portrait reference
// and at a landscape size (pictures for review when TAMRIX_SCREEN_SHOTS names a folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/ui/text.h"
#include "services/screenshot_share_manager.h"

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/time/time.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "screens/game_over_pop_up.h"
#include "screens/gui_manager.h"
#include "screens/settings_window.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/screen_walk.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

// A game in progress as a player leaves it: isolated holes only, so only a single square
// fits; the bottom row and column 4 lack just the cell where they cross.
constexpr int kCrossRow = 9, kCrossColumn = 4;
constexpr int kPlainHoleRow = 0, kPlainHoleColumn = 1;  // filling it completes nothing
bool holeAt(int r, int c) {
  if (r == kCrossRow && c == kCrossColumn) return true;
  return r != kCrossRow && c != kCrossColumn && (r + c) % 2 == 1;
}
test::SavedGame gameWithOnlySingleHoles() {
  test::SavedGame g;
  g.board.clear();
  for (int i = 0; i < 100; ++i) g.board += std::string(i ? ";" : "") + (holeAt(i / 10, i % 10) ? "0,null" : "1,Dot1");
  g.offer = "Dot1,Square9,Bar5H";
  g.score = 412;
  return g;
}

class FlowWalk : public test::ScreenWalk {
 protected:
  // The finger point that holds a one-square piece over cell (r, c) once it has caught up.
  Vec2 fingerOver(const Tetrimo& piece, int r, int c) {
    const Grid& grid = *Grid::instance;
    const Vec3 at = grid.gridPieces[static_cast<std::size_t>(r * grid.columnsCount + c)]->transform().position();
    return {at.x, at.y - piece.liftAboveFinger()};
  }
  TamrixGameManager& manager() { return *TamrixGameManager::instance; }
};

TEST_P(FlowWalk, SplashMenuPlayPauseGameOverRestartHome) {
  registerGameScenes(h.engine().scenes());
  h.loadScene(kSplashSceneName);
  h.step(2);
  shot("splash");
  for (int i = 0; i < 600 && h.engine().scenes().activeSceneName() != kGameSceneName; ++i) h.step();
  ASSERT_EQ(h.engine().scenes().activeSceneName(), kGameSceneName);
  h.step(2);
  ASSERT_TRUE(shown("MainMenuGUI"));
  // A player who has played before: an earlier best, and a game left unfinished.
  test::storeSavedGame(h.settings(), gameWithOnlySingleHoles());
  h.settings().set("HIGHSCORE", 530);
  h.settings().set("NUMBEROFGAMES", 6);
  ScoreHandler::instance->highScore = 530;
  ScoreHandler::instance->numberOfGames = 6;
  h.step(2);
  shot("main_menu");

  ASSERT_TRUE(test::click(h, "SettingsButton"));
  h.stepSeconds(0.3);
  shot("settings");
  ASSERT_TRUE(test::click(h, "AccessibilityButton"));
  h.stepSeconds(0.3);
  shot("accessibility");
  ASSERT_TRUE(test::click(h, "AccessibilityCloseButton"));
  h.stepSeconds(0.3);
  ASSERT_FALSE(shown("AccessibilityWindow"));
  ASSERT_TRUE(test::click(h, "CloseButton"));
  h.stepSeconds(0.3);
  ASSERT_FALSE(shown("SettingsWindow"));

  ASSERT_TRUE(test::click(h, "PlayButton"));  // "Continue"
  h.stepSeconds(1);
  ASSERT_EQ(manager().gameState, GameState::game);
  ASSERT_TRUE(shown("InGameGUI"));
  ASSERT_FALSE(shown("MainMenuGUI"));
  ASSERT_EQ(ScoreHandler::instance->score, 412);
  shot("game");

  // The single square held over the crossing: its row and column light up.
  Tetrimo& dot = *TetrimoSpawner::instance->spawnedTetrimos[0];
  ASSERT_EQ(dot.sceneObject().name(), "Dot1");
  h.touch(0).began(dot.originalSpawnPos.xy());
  h.step();
  h.touch(0).moved(fingerOver(dot, kCrossRow, kCrossColumn));
  h.stepSeconds(0.2);
  shot("preview");
  // Dropped in a hole that completes nothing, the last move of this game.
  h.touch(0).moved(fingerOver(dot, kPlainHoleRow, kPlainHoleColumn));
  h.stepSeconds(0.2);
  h.touch(0).ended();
  h.step();
  ASSERT_EQ(ScoreHandler::instance->score, 413);

  ASSERT_TRUE(test::click(h, "PauseButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  h.step(2);
  shot("pause");
  ASSERT_TRUE(test::click(h, "ResumeButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // The restart asks in the game's own popup; Cancel keeps the game.
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  ASSERT_TRUE(shown("QuestionPopUp"));
  shot("restart_question");
  ASSERT_TRUE(test::click(h, "CancelButton"));
  ASSERT_FALSE(shown("QuestionPopUp"));

  // The new piece fits nowhere either: the banner, then the popup with the earlier best.
  h.stepSeconds(2.2);
  ASSERT_EQ(manager().gameState, GameState::gameover);
  ASSERT_TRUE(shown("NoMoreMovesPopUp"));
  shot("no_more_moves");
  h.stepSeconds(3);
  ASSERT_TRUE(shown("GameOverPopUp"));
  EXPECT_EQ(ScoreHandler::instance->highScore, 530);
  // A best above 200 brings a house ad, but only as the player leaves the result.
  EXPECT_FALSE(shown("AdInterstitial"));
  shot("game_over");
  // Share: the sticker of this board is saved and the note says where.
  ASSERT_TRUE(test::click(h, "ShareButton"));
  h.step(3);
  const Text& note = *h.findObject("ShareNote")->getComponent<Text>();
  EXPECT_NE(note.text.find("Saved to "), std::string::npos);
  EXPECT_EQ(test::textsOverlapping(h.scene(), note), std::vector<std::string>{}) << "the note has its own line";
  shot("game_over_shared");
  if (const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS"); dir && *dir && GetParam().width == 720) {
    EXPECT_TRUE(
        savePng(*ScreenshotShareManager::instance->shareStickerScreenshot, std::string(dir) + "/share_sticker.png"));
  }

  ASSERT_TRUE(test::click(h, "RestartButton"));
  h.step();
  ASSERT_TRUE(shown("AdInterstitial")) << "leaving the result";
  ASSERT_TRUE(test::click(h, "AdCloseButton"));
  h.stepSeconds(1);
  EXPECT_EQ(manager().gameState, GameState::game);
  EXPECT_FALSE(shown("GameOverPopUp"));
  EXPECT_EQ(ScoreHandler::instance->score, 0);

  manager().StartGameOverSequence();
  h.stepSeconds(5);
  ASSERT_TRUE(shown("GameOverPopUp"));
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step();
  EXPECT_FALSE(shown("AdInterstitial")) << "the last one came less than 30 s ago";
  EXPECT_TRUE(shown("MainMenuGUI"));
  EXPECT_FALSE(shown("GameOverPopUp"));
  EXPECT_EQ(manager().gameState, GameState::menu);

  // The fuller screens are drawn too, though no flow opens them.
  GUIManager::instance->ShowGameOverGUI();
  h.step(2);
  shot("game_over_full");
  GUIManager::instance->HideGameOverGUI();
  GUIManager::instance->ShowOneMoreChanceGUI();
  h.step(2);
  shot("one_more_chance");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlowWalk, test::kWalkSizes, test::walkSizeName);

}  // namespace
}  // namespace tamrix
