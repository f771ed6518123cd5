// The pause screen and the in-game display: pause, resume at time scale 1, pause again and
// go home (one scene reload, at the end of the frame), the sound icon following the flag,
// and the in-game display's sorting order and tutorial guard.
#include <gtest/gtest.h>

#include "audio/sounds_manager.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scene_builders/game_screens.h"
#include "screens/game_over_gui.h"
#include "screens/home_button.h"
#include "screens/in_game_gui.h"
#include "screens/pause_gui.h"
#include "support/headless_engine.h"
#include "support/screens_scene.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

// Exercises pausing, going home, the sound icon and the in-game display from inside a running
// game, since SetUp clicks Play after building the screens. Pausing sets the global time scale to
// 0 and resuming sets it to 1. Going home asks for a scene reload that happens at the end of a
// frame, and `builds` counts the scene builds, so it is 1 after SetUp and 2 after one reload.
class PauseScreens : public test::ScreensTest {
 protected:
  void SetUp() override {
    buildScreens();
    ASSERT_TRUE(test::click(h, "PlayButton"));
  }

  // Looks the sprite up afresh each time, and needs the button's target graphic to be an Image.
  const SpritePtr& pauseIcon() const {
    return dynamic_cast<Image*>(refs.pause->soundButton->targetGraphic.get())->sprite;
  }
};

TEST_F(PauseScreens, PauseResumePauseThenHomeReloadsOnce) {
  ASSERT_TRUE(test::click(h, "PauseButton"));
  EXPECT_TRUE(refs.pause->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(refs.pause->timeScaleBeforePause, 1);

  ASSERT_TRUE(test::click(h, "ResumeButton"));
  EXPECT_FALSE(refs.pause->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  ASSERT_TRUE(test::click(h, "PauseButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // A separate reference to the first pause screen, which turns false once that object is
  // destroyed. It tells the old screen from the one the reload builds.
  const Ref<PauseGUI> oldPause = refs.pause;
  ASSERT_TRUE(test::click(h, "HomeButton"));
  EXPECT_FALSE(oldPause);  // reloaded at the end of the release frame
  EXPECT_EQ(builds, 2);
  // Home was clicked while paused at 0, so the reload must not leave the new scene frozen.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_NE(h.findObject("MainMenuGUI"), nullptr);
  EXPECT_EQ(TamrixGameManager::instance->gameState, TamrixGameManager::GameState::menu);
}

TEST_F(PauseScreens, ReloadsRequestedInOneFrameWaitForItsEndAndMergeIntoOne) {
  const Ref<PauseGUI> oldPause = refs.pause;
  // The handlers are called directly because a simulated click runs frames itself, and all the
  // requests must fall within one frame.
  refs.pause->Activate();
  refs.pause->onHomeButtonClick();
  // The pop-up is hidden at this point, so both lookups pass true to include inactive objects.
  h.findObject("GameOverPopUp", true)->getComponentInChildren<HomeButton>(true)->OnClick();
  refs.gameOverGUI->OnPlayButtonClick();
  EXPECT_TRUE(oldPause);  // nothing is torn down inside the frame
  EXPECT_EQ(builds, 1);
  h.step();
  EXPECT_FALSE(oldPause);
  EXPECT_EQ(builds, 2);
  // Further frames would expose a request that was left queued and not merged.
  h.step(3);
  EXPECT_EQ(builds, 2);
}

TEST_F(PauseScreens, PausingWhileTimeStandsStillStillResumesAtOne) {
  Time::setTimeScale(0);
  ASSERT_TRUE(test::click(h, "PauseButton"));
  // The scale found on pausing is recorded as 0, yet resuming gives 1. Putting the recorded value
  // back would leave the game standing still.
  EXPECT_FLOAT_EQ(refs.pause->timeScaleBeforePause, 0);
  ASSERT_TRUE(test::click(h, "ResumeButton"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseScreens, SoundIconFollowsTheFlagEveryFrame) {
  ASSERT_TRUE(test::click(h, "PauseButton"));
  EXPECT_EQ(pauseIcon(), refs.pause->soundEnabledImage);
  SoundsManager::audioEnabled = false;  // changed elsewhere
  // The icon is refreshed once a frame, so it needs this step to catch up with the flag.
  h.step();
  EXPECT_EQ(pauseIcon(), refs.pause->soundDisabledImage);
  ASSERT_TRUE(test::click(h, "SoundButton"));
  EXPECT_TRUE(SoundsManager::audioEnabled);
  h.step();
  EXPECT_EQ(pauseIcon(), refs.pause->soundEnabledImage);
}

TEST_F(PauseScreens, SoundSwitchedOffSurvivesTheReload) {
  ASSERT_TRUE(test::click(h, "PauseButton"));
  ASSERT_TRUE(test::click(h, "SoundButton"));
  ASSERT_TRUE(test::click(h, "HomeButton"));
  // The flag belongs to the class and not to a scene object, so rebuilding the scene must not
  // switch sound back on.
  EXPECT_FALSE(SoundsManager::audioEnabled);
}

TEST_F(PauseScreens, InGameDisplayTakesItsPartsAndRestoresItsSortingOrder) {
  InGameGUI& display = *refs.inGame;
  EXPECT_EQ(InGameGUI::instance.get(), &display);
  EXPECT_EQ(display.scoreText, refs.scoreText);
  EXPECT_EQ(display.highscorePopup, refs.highscorePopup);
  EXPECT_EQ(display.noMoreMovesPopup, refs.noMoreMoves);
  // Read from the canvas before anything changes it, so the test holds for whatever order the
  // scene gives it.
  const int original = display.canvas->sortingOrder;
  EXPECT_EQ(display.originalOrderInLayer, original);
  display.SetSortingOrder(0);
  EXPECT_EQ(display.canvas->sortingOrder, 0);
  display.ResetOriginalSortingOrder();
  EXPECT_EQ(display.canvas->sortingOrder, original);
}

TEST_F(PauseScreens, TutorialButtonActsOnlyInAQuietGame) {
  // No spawner in this scene: an offer is never settled, so the tutorial may not start.
  EXPECT_FALSE(InGameGUI::tutorialMayStart());
  // The state is set by hand, without playing a game to its end.
  TamrixGameManager::instance->gameState = TamrixGameManager::GameState::gameover;
  EXPECT_FALSE(InGameGUI::tutorialMayStart());
  ASSERT_TRUE(test::click(h, "TutorialButton"));  // and the click breaks nothing
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  // Neither button may start a new game or otherwise move the state on from gameover.
  EXPECT_EQ(TamrixGameManager::instance->gameState, TamrixGameManager::GameState::gameover);
}

}  // namespace
}  // namespace tamrix
