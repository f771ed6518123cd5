// The window losing the focus, and being minimised, in each state of the game, through the
// SDL backend's window events: only a running game is paused by a lost focus; minimising
// is the application going to the background, which leaves the screens as they are.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/time/time.h"
#include "scene_builders/game_scene.h"
#include "screens/gui_manager.h"
#include "screens/pause_gui.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

enum class Where { menu, game, paused, gameOver, tutorial };
enum class WindowEvent { focusLost, minimised };

struct FocusCase {
  const char* name;
  Where where;
  WindowEvent event;
  bool pauseOpens;
};

class FocusAndMinimise : public ::testing::TestWithParam<FocusCase> {
 protected:
  static test::HarnessOptions options() {
    test::HarnessOptions o;
    o.video = true;  // the SDL backend, so its window events are the real path
    o.width = 360;
    o.height = 640;
    return o;
  }
  FocusAndMinimise() : h(options()) { registerGameScenes(h.engine().scenes()); }

  void reach(Where where) {
    h.loadScene(kGameSceneName);
    h.step();
    if (where == Where::menu) return;
    ASSERT_TRUE(test::click(h, "PlayButton"));
    h.stepSeconds(0.5);
    switch (where) {
      case Where::paused:
        ASSERT_TRUE(test::click(h, "PauseButton"));
        break;
      case Where::gameOver:
        TetrimoSpawner::instance->startTask(TamrixGameManager::instance->GameOver(0));
        h.step();
        ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::gameover);
        break;
      case Where::tutorial:
        ASSERT_TRUE(test::click(h, "TutorialButton"));
        ASSERT_TRUE(TutorialManager::isShowingTutorial);
        break;
      default:
        ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::game);
        break;
    }
  }
  void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    h.engine().backendAs<SdlBackend>()->handleEvent(h.engine(), e);
  }
  bool pauseShown() { return h.findObject("PauseGUI") != nullptr; }

  test::HeadlessEngine h;
};

TEST_P(FocusAndMinimise, PausesOnlyARunningGameThatLostTheFocus) {
  const FocusCase& c = GetParam();
  reach(c.where);
  const bool pausedBefore = pauseShown();
  const float timeScaleBefore = Time::timeScale();
  const double gameTimeBefore = Time::time();

  window(c.event == WindowEvent::focusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_MINIMIZED);
  h.step(3);
  EXPECT_EQ(h.engine().backendAs<SdlBackend>()->paused(), c.event == WindowEvent::minimised);
  EXPECT_EQ(pauseShown(), pausedBefore || c.pauseOpens);
  if (c.pauseOpens) {
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(GUIManager::instance->pauseGUI->timeScaleBeforePause, 1);
  } else {
    // Nothing stopped: what ran goes on running (and a pause already open was not
    // opened again over itself, which would record a time scale of 0 to come back to).
    EXPECT_FLOAT_EQ(Time::timeScale(), timeScaleBefore);
    if (timeScaleBefore > 0) {
      EXPECT_GT(Time::time(), gameTimeBefore);
    }
    if (pausedBefore) {
      EXPECT_FLOAT_EQ(GUIManager::instance->pauseGUI->timeScaleBeforePause, 1);
    }
  }

  // Back in front: nothing more happens; the pause screen waits for the player.
  window(c.event == WindowEvent::focusLost ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED);
  h.step(3);
  EXPECT_FALSE(h.engine().backendAs<SdlBackend>()->paused());
  EXPECT_EQ(pauseShown(), pausedBefore || c.pauseOpens);
}

INSTANTIATE_TEST_SUITE_P(
    States, FocusAndMinimise,
    ::testing::Values(FocusCase{"MenuFocusLost", Where::menu, WindowEvent::focusLost, false},
                      FocusCase{"GameFocusLost", Where::game, WindowEvent::focusLost, true},
                      FocusCase{"PausedFocusLost", Where::paused, WindowEvent::focusLost, false},
                      FocusCase{"GameOverFocusLost", Where::gameOver, WindowEvent::focusLost, false},
                      FocusCase{"TutorialFocusLost", Where::tutorial, WindowEvent::focusLost, false},
                      FocusCase{"MenuMinimised", Where::menu, WindowEvent::minimised, false},
                      FocusCase{"GameMinimised", Where::game, WindowEvent::minimised, false},
                      FocusCase{"PausedMinimised", Where::paused, WindowEvent::minimised, false},
                      FocusCase{"GameOverMinimised", Where::gameOver, WindowEvent::minimised, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tamrix
