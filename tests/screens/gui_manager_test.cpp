// GUIManager: each operation switches its screen at once; a screen missing from the scene
// makes its operation do nothing.
#include <gtest/gtest.h>

#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "screens/game_over_gui.h"
#include "screens/game_over_pop_up.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "screens/main_menu_gui.h"
#include "screens/one_more_chance_gui.h"
#include "screens/pause_gui.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Each test builds a canvas with six inactive screens, a game manager and a GUI manager, calls the
// GUI manager's operations and checks the screens' active flags, the game state and the time
// scale. The helper below makes one screen object, and build() keeps the pointers it yields in the
// fixture. Those pointers are null until build() has run, so a test calls it first.
template <class T>
T& screen(SceneObject& canvas, const char* name, bool active) {
  SceneObject& o = canvas.createChild(name);
  o.addComponent<RectTransform>();
  T& t = o.addComponent<T>();
  o.setActive(active);
  return t;
}

class Screens : public ::testing::Test {
 protected:
  // With wired false the screens still exist and the fixture still points at them, but the GUI
  // manager's own screen fields are left unset. A test can then check that no screen was switched
  // on.
  void build(bool wired) {
    h.buildScene("Screens", [&](Scene& s) {
      SceneObject& c = s.createObject("Canvas");
      c.addComponent<Canvas>();
      popUp = &screen<GameOverPopUp>(c, "Game Over PopUp", false);
      fuller = &screen<GameOverGUI>(c, "Game Over GUI", false);
      chance = &screen<OneMoreChanceGUI>(c, "One More Chance GUI", false);
      inGame = &screen<InGameGUI>(c, "In Game GUI", false);
      pause = &screen<PauseGUI>(c, "Pause GUI", false);
      menu = &screen<MainMenuGUI>(c, "Main Menu GUI", false);
      game = &s.createObject("Game Manager").addComponent<TamrixGameManager>();
      gm = &s.createObject("GUI Manager").addComponent<GUIManager>();
      if (!wired) return;
      gm->gameOverPopUp = popUp;
      gm->gameOverGUI = fuller;
      gm->oneMoreChanceGUI = chance;
      gm->inGameGUI = inGame;
      gm->pauseGUI = pause;
      gm->mainMenuGUI = menu;
    });
  }
  static bool shown(Component* c) { return c->sceneObject().activeSelf(); }

  test::HeadlessEngine h;
  GUIManager* gm = nullptr;
  GameOverPopUp* popUp = nullptr;
  GameOverGUI* fuller = nullptr;
  OneMoreChanceGUI* chance = nullptr;
  InGameGUI* inGame = nullptr;
  PauseGUI* pause = nullptr;
  MainMenuGUI* menu = nullptr;
  TamrixGameManager* game = nullptr;
};

TEST_F(Screens, RegistersItselfWhenCreated) {
  build(true);
  EXPECT_EQ(GUIManager::instance.get(), gm);
}

TEST_F(Screens, ShowAndHideSwitchTheScreensAtOnce) {
  build(true);
  struct Case {
    const char* name;
    void (GUIManager::*show)();
    void (GUIManager::*hide)();
    Component* target;
  };
  // The rows copy the screen pointers as they are now, so the table has to come after build();
  // before it every target would be null.
  const Case table[] = {
      {"game-over popup", &GUIManager::ShowGameOverPopUp, &GUIManager::HideGameOverPopUp, popUp},
      {"game-over screen", &GUIManager::ShowGameOverGUI, &GUIManager::HideGameOverGUI, fuller},
      {"one more chance", &GUIManager::ShowOneMoreChanceGUI, &GUIManager::HideOneMoreChanceGUI, chance},
  };
  GUIManager& m = *gm;
  for (const auto& c : table) {
    // All rows share the same assertions, so the trace tells which row failed.
    SCOPED_TRACE(c.name);
    (m.*c.show)();
    EXPECT_TRUE(shown(c.target));
    (m.*c.show)();  // again: nothing changes
    EXPECT_TRUE(shown(c.target));
    (m.*c.hide)();
    EXPECT_FALSE(shown(c.target));
  }
}

TEST_F(Screens, MainMenuSetsTheMenuStateEvenWhenAlreadyShown) {
  build(true);
  // Nothing hides the menu between rounds, so round 0 starts with it inactive and round 1 with it
  // active. The state goes back to game each time, so only the call itself can set it to menu.
  for (int round = 0; round < 2; ++round) {
    game->gameState = TamrixGameManager::GameState::game;
    gm->ShowMainMenuGUI();
    EXPECT_TRUE(shown(menu));
    EXPECT_EQ(game->gameState, TamrixGameManager::GameState::menu);
  }
  gm->HideMainMenuGUI();
  EXPECT_FALSE(shown(menu));
}

TEST_F(Screens, InGameDisplayShowsWithoutABanner) {
  build(true);
  gm->ShowInGameGUI();
  EXPECT_TRUE(shown(inGame));
}

TEST_F(Screens, PauseStopsGameTimeAndRecordsItAgainWhenShownTwice) {
  build(true);
  // 0.5 differs from both the running scale 1 and the paused scale 0, so the recorded value can
  // only be the scale in force before the pause.
  Time::setTimeScale(0.5f);
  gm->ShowPauseGUI();
  EXPECT_TRUE(shown(pause));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(pause->timeScaleBeforePause, 0.5f);
  // The scale is already 0 here, so this call records 0 over the earlier 0.5.
  gm->ShowPauseGUI();
  EXPECT_EQ(pause->timeScaleBeforePause, 0.0f);
  // The scale is set through a static call, not kept in the fixture, so it is put back to 1.
  // EXPECT failures don't end the test, so this line still runs after one.
  Time::setTimeScale(1);
}

TEST_F(Screens, MissingScreensMakeTheirOperationsDoNothing) {
  build(false);
  GUIManager& m = *gm;
  for (auto op :
       {&GUIManager::ShowMainMenuGUI, &GUIManager::HideMainMenuGUI, &GUIManager::ShowInGameGUI,
        &GUIManager::ShowPauseGUI, &GUIManager::ShowTutorialGUI, &GUIManager::HideTutorialGUI, &GUIManager::ShowShopGUI,
        &GUIManager::ShowGameOverPopUp, &GUIManager::HideGameOverPopUp, &GUIManager::ShowGameOverGUI,
        &GUIManager::HideGameOverGUI, &GUIManager::ShowOneMoreChanceGUI, &GUIManager::HideOneMoreChanceGUI})
    (m.*op)();
  h.step();
  EXPECT_FALSE(shown(popUp));
  EXPECT_FALSE(shown(fuller));
  EXPECT_FALSE(shown(chance));
  EXPECT_FALSE(shown(inGame));
  EXPECT_FALSE(shown(pause));
  EXPECT_FALSE(shown(menu));
  // A scale still at 1 shows that ShowPauseGUI without its screen did not stop time.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tamrix
