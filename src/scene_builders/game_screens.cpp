// The game scene's screens: each built by its own file (game_screen_parts.h lists them),
// put together here with the GUIManager that switches them and the game manager's hooks.
#include "scene_builders/game_screens.h"

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene.h"
#include "scene_builders/daily_screen.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/daily_gui.h"
#include "screens/game_over_gui.h"
#include "screens/game_over_pop_up.h"
#include "screens/gui_manager.h"
#include "screens/highscore_popup.h"
#include "screens/in_game_gui.h"
#include "screens/main_menu_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "screens/one_more_chance_gui.h"
#include "screens/pause_gui.h"
#include "screens/question_pop_up.h"
#include "screens/score_text.h"
#include "screens/settings_window.h"
#include "shop/shop_gui.h"
#include "shop/shop_handler.h"
#include "tutorial/tutorial_gui.h"

namespace tamrix {

// The game manager's view of the screens.
GameScreenHooks screenHooks(const GameScreensRefs& s) {
  GameScreenHooks h;
  Ref<GUIManager> gui = s.guiManager;
  h.showInGameDisplay.connect([gui] {
    if (gui) gui->ShowInGameGUI();
  });
  h.hideMainMenu.connect([gui] {
    if (gui) gui->HideMainMenuGUI();
  });
  h.hideGameOverScreen.connect([gui] {
    if (gui) gui->HideGameOverGUI();
  });
  h.showGameOverPopUp.connect([gui] {
    if (gui) gui->ShowGameOverPopUp();
  });
  h.hideGameOverPopUp.connect([gui] {
    if (gui) gui->HideGameOverPopUp();
  });
  h.showScore.connect([text = s.scoreText](double value) {
    if (!text) return;
    text->scoreToShow = value;
    // A display shown in this frame's start phase gets its first update only next frame;
    // without this its first drawn frame would show an empty label instead of the score.
    text->update();
  });
  Ref<NoMoreMovesPopUp> banner = s.noMoreMoves;
  h.playNoMoreMovesBanner = [banner]() -> FrameTask { return banner ? banner->Show() : FrameTask(); };
  h.noMoreMovesBannerShown = [banner] { return banner && banner->sceneObject().activeSelf(); };
  h.hideNoMoreMovesBanner.connect([banner] {
    if (banner) banner->Hide();
  });
  return h;
}

void buildGameScreens(Scene& scene, GameScreensRefs& out) {
  // Built first so the menu's settings button can open it; drawn above by its sorting order.
  SettingsWindow& settings = buildSettings(scene);
  out.inGame = &buildInGame(scene, out);
  DailyGUI& daily = buildDailyWindow(scene);
  buildDailyTag(scene, out.inGame->sceneObject());
  out.mainMenu = &buildMainMenu(scene, settings, daily);
  out.gameOverPopUp = &buildGameOverPopUp(scene);
  out.gameOverGUI = &buildGameOverGUI(scene);
  out.oneMoreChance = &buildOneMoreChance(scene);
  out.pause = &buildPause(scene, out);
  out.tutorialGUI = &buildTutorialGUI(scene);
  out.settings = &settings;
  out.question = &buildQuestionPopUp(scene);
  out.inGame->questionPopUp = out.question;

  GUIManager& gui = scene.createObject("GUIManager").addComponent<GUIManager>();
  gui.mainMenuGUI = out.mainMenu;
  gui.inGameGUI = out.inGame;
  gui.pauseGUI = out.pause;
  gui.gameOverPopUp = out.gameOverPopUp;
  gui.gameOverGUI = out.gameOverGUI;
  gui.oneMoreChanceGUI = out.oneMoreChance;
  gui.tutorialGUI = out.tutorialGUI;
  out.guiManager = &gui;
  // The shop screen only with a shop to show: its buttons would strand the player otherwise.
  if (ShopHandler* shop = scene.findComponent<ShopHandler>(true)) {
    ShopGUI& shopScreen = buildShopScreen(scene, gui);
    shop->shopGUI = &shopScreen;
    gui.shopGUI = &shopScreen;
  }

  // The new-best event shows the popup (the game's code attaches no listener itself).
  if (ScoreHandler* scores = scene.findComponent<ScoreHandler>(true)) {
    scores->OnScoredHighscore.connect([popup = out.highscorePopup](int) {
      if (!popup) return;
      popup->sceneObject().setActive(true);
      (void)popup->startTask(popup->DOPopUp());
    });
  }
  if (TamrixGameManager* manager = scene.findComponent<TamrixGameManager>(true)) manager->screens = screenHooks(out);
}

}  // namespace tamrix
