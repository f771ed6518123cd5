// The whole walk through the real game scene: splash, menu, play, pause and resume, a game
// that ends with no move left, the game-over popup, restart and home. With video on, every
// screen is drawn at the portrait reference and at a landscape size (pictures for review
// when TAMRIX_SCREEN_SHOTS names a folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece_configuration.h"
#include "platform/render/render_texture.h"
#include "platform/ui/text.h"
#include "services/screenshot_share_manager.h"

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/time/time.h"
#include "scenes/game_scene.h"
#include "scenes/splash_scene.h"
#include "screens/gui_manager.h"
#include "screens/game_over_pop_up.h"
#include "screens/settings_window.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

struct Size {
  int width, height;
};

class FlowWalk : public ::testing::TestWithParam<Size> {
 protected:
  FlowWalk() : h(options()) {}
  static test::HarnessOptions options() {
    test::HarnessOptions o;
    o.video = true;
    o.width = GetParam().width;
    o.height = GetParam().height;
    return o;
  }
  void shot(const std::string& name) {
    const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS");
    const PixelImage frame = h.frame();
    EXPECT_EQ(frame.width, GetParam().width) << name;
    if (dir && *dir) {
      EXPECT_TRUE(h.saveFrame(std::string(dir) + "/" + name + "_" + std::to_string(GetParam().width) + "x" +
                              std::to_string(GetParam().height) + ".png"));
    }
  }
  // A finished-looking board: rows of pieces' colours, row 0 at the top.
  void fillBoard() {
    const char* rows[] = {"", "", "", "", "   LL    T", "SS LLL  TT", "SS  BBBBBT", "OO OOO  CC", " OO OO  CC", "BBBBB  SS "};
    const std::map<char, std::string> pieces{{'L', "L4Up"}, {'T', "T4Up"}, {'S', "Square4"}, {'B', "Bar5H"},
                                             {'O', "Z4H"}, {'C', "Corner3BL"}};
    std::vector<GridPieceConfiguration> cells;
    for (const char* row : rows)
      for (int c = 0; c < 10; ++c) {
        const char k = c < static_cast<int>(std::strlen(row)) ? row[c] : ' ';
        cells.emplace_back(k == ' ' ? "0,null" : "1," + pieces.at(k));
      }
    ASSERT_EQ(Grid::instance->SetGridByConfiguration(cells), GridRestoreResult::restored);
    Grid::instance->refreshShaders();
  }
  bool shown(const char* name) { return h.findObject(name) != nullptr; }
  TamrixGameManager& manager() { return *TamrixGameManager::instance; }

  test::HeadlessEngine h;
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
  shot("main_menu");

  ASSERT_TRUE(test::click(h, "SettingsButton"));
  h.stepSeconds(0.3);
  shot("settings");
  ASSERT_TRUE(test::click(h, "CloseButton"));
  h.stepSeconds(0.3);
  ASSERT_FALSE(shown("SettingsWindow"));

  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.stepSeconds(1);
  ASSERT_EQ(manager().gameState, GameState::game);
  ASSERT_TRUE(shown("InGameGUI"));
  ASSERT_FALSE(shown("MainMenuGUI"));
  ScoreHandler::instance->score = 37;
  h.stepSeconds(1.5);
  shot("game");

  ASSERT_TRUE(test::click(h, "PauseButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  h.step(2);
  shot("pause");
  ASSERT_TRUE(test::click(h, "ResumeButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // The game ends on a board with a few pieces on it: the banner, then the popup.
  fillBoard();
  manager().StartGameOverSequence();
  h.stepSeconds(1.8);
  ASSERT_TRUE(shown("NoMoreMovesPopUp"));
  shot("no_more_moves");
  h.stepSeconds(3);
  ASSERT_TRUE(shown("GameOverPopUp"));
  shot("game_over");
  // Share: the sticker of this board is saved and the note says where.
  ASSERT_TRUE(test::click(h, "ShareButton"));
  h.step(3);
  EXPECT_NE(h.findObject("ShareNote")->getComponent<Text>()->text.find("Saved to "), std::string::npos);
  shot("game_over_shared");
  if (const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS"); dir && *dir && GetParam().width == 720) {
    EXPECT_TRUE(savePng(*ScreenshotShareManager::instance->shareStickerScreenshot, std::string(dir) + "/share_sticker.png"));
  }

  ASSERT_TRUE(test::click(h, "RestartButton"));
  h.stepSeconds(1);
  EXPECT_EQ(manager().gameState, GameState::game);
  EXPECT_FALSE(shown("GameOverPopUp"));
  EXPECT_EQ(ScoreHandler::instance->score, 0);

  manager().StartGameOverSequence();
  h.stepSeconds(5);
  ASSERT_TRUE(shown("GameOverPopUp"));
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step();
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

INSTANTIATE_TEST_SUITE_P(Sizes, FlowWalk, ::testing::Values(Size{720, 1280}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tamrix
