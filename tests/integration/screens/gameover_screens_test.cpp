// The game-over screens: the no-more-moves slide and fade, the popup's labels, restart and
// home, the review button that hides the popup only while held, the one-more-chance screen
// (its game-over button ignored once the game is over) and the fuller screen's buttons.
#include <gtest/gtest.h>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screens.h"
#include "screens/game_over_gui.h"
#include "screens/game_over_pop_up.h"
#include "screens/gui_manager.h"
#include "screens/no_more_moves_pop_up.h"
#include "screens/one_more_chance_gui.h"
#include "screens/restart_button.h"
#include "session/stored_keys.h"
#include "support/headless_engine.h"
#include "support/screens_scene.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

// Fixture that starts each test in a running game: SetUp builds the screens and taps Play on the
// menu. The tests then drive the screens through refs, the manager and real pointer input.
class GameOverScreens : public test::ScreensTest {
 protected:
  void SetUp() override { play(); }
  // Also called inside a test to rebuild the screens after a setting changes. An ASSERT here ends
  // only this helper, not the test that called it.
  void play() {
    buildScreens();
    ASSERT_TRUE(test::click(h, "PlayButton"));
  }
  // Passing true lets the lookup find the panel while it is hidden, which is the state the review
  // button tests look at.
  SceneObject& content() { return *h.findObject("Content", true); }
  // Sends one pointer event to the widget's centre and steps a frame so it is handled. Down and up
  // are separate calls, so a test can look at the screen while the finger is held.
  void pointer(InputEvent::Kind kind, const char* widget) {
    const Vec2 at = h.findObject(widget)->getComponent<RectTransform>()->screenCenter();
    h.engine().input().push({kind, 0, at});
    h.step();
  }
  // The whole sequence: a second's wait, the banner, then the popup.
  void runGameOver() {
    manager().StartGameOverSequence();
    h.stepSeconds(4);
    ASSERT_TRUE(refs.gameOverPopUp->sceneObject().activeSelf());
  }
};

TEST_F(GameOverScreens, BannerSlidesFromRightToLeftWhileTheOverlayFadesIn) {
  NoMoreMovesPopUp& banner = *refs.noMoreMoves;
  // An odd starting place shows that Show puts the text at its own start instead of sliding from
  // where it was.
  banner.noMoreMovesTextRect->anchoredPosition = {-40, 90};  // wherever it was left
  // No frame is stepped before the position check below, so startTask itself has to run the first
  // step: 750 / 60 is 12.5 units, taking x from 250 to 237.5.
  const TaskHandle show = manager().startTask(banner.Show());
  EXPECT_TRUE(banner.sceneObject().activeSelf());
  // Begun at (250, 0); its first step moves at once, at 3 x 250 units per second.
  EXPECT_EQ(banner.noMoreMovesTextRect->anchoredPosition, (Vec2{250 - 750.0f / 60, 0}));
  int framesToCentre = 0;
  // The exact comparison needs the slide to land on the centre, not pass it. The cap of 600
  // frames, ten seconds at 60 a second, keeps a banner that never arrives from looping forever.
  while (!(banner.noMoreMovesTextRect->anchoredPosition == Vec2{0, 0}) && framesToCentre < 600) {
    h.step();
    ++framesToCentre;
  }
  // Between 71 and 76 frames pass. At a steady 750 units per second the 250 units would take a
  // third of a second, so the slide has to slow down on its way in.
  EXPECT_NEAR(framesToCentre / 60.0, 1.22, 0.05);
  EXPECT_FLOAT_EQ(banner.backgroundOverlay->alpha, 1);  // 0.35 s fade long done
  h.stepSeconds(2);
  EXPECT_TRUE(show.finished());
  EXPECT_EQ(banner.noMoreMovesTextRect->anchoredPosition, (Vec2{-250, 0}));
}

TEST_F(GameOverScreens, AFadeLongerThanTheSlideIsCutShortByHide) {
  NoMoreMovesPopUp& banner = *refs.noMoreMoves;
  // Far longer than the slide, so Show finishes while the fade is still under way.
  banner.fadeInDuration = 10;
  const TaskHandle show = manager().startTask(banner.Show());
  h.stepSeconds(3);
  ASSERT_TRUE(show.finished());
  banner.Hide();
  const float alpha = banner.backgroundOverlay->alpha;
  EXPECT_LT(alpha, 1);
  // A fade merely paused by the inactive object would resume here and move alpha within the five
  // frames.
  banner.sceneObject().setActive(true);
  h.step(5);
  EXPECT_FLOAT_EQ(banner.backgroundOverlay->alpha, alpha);  // the fade stopped for good
}

TEST_F(GameOverScreens, PopUpLabelsFollowTheScoreEveryFrame) {
  runGameOver();
  EXPECT_EQ(refs.gameOverPopUp->scoreText->text, "0");
  // Written straight to the handler with no call to the popup, so the labels can change only by
  // being read again on the next frame.
  ScoreHandler::instance->score = 42;
  ScoreHandler::instance->highScore = 99;
  ScoreHandler::instance->earnLineCoins(6);
  h.step();
  EXPECT_EQ(refs.gameOverPopUp->scoreText->text, "42");
  EXPECT_EQ(refs.gameOverPopUp->highScoreText->text, "99");
  EXPECT_EQ(refs.gameOverPopUp->coinsText->text, "+6");  // the coins this game earned
}

TEST_F(GameOverScreens, RestartAfterGameOverStartsAFreshGameWithoutTheAdLine) {
  runGameOver();
  ASSERT_TRUE(test::click(h, "RestartButton"));
  EXPECT_EQ(manager().gameState, GameState::game);
  EXPECT_FALSE(refs.gameOverPopUp->sceneObject().activeSelf());
  EXPECT_EQ(test::HeadlessEngine::loggedCount(RestartButton::kRestartLogLine), 0);
}

TEST_F(GameOverScreens, RestartDuringTheSequenceStopsItAndLogsTheAdLine) {
  manager().StartGameOverSequence();
  // Half a second falls inside the opening wait, before the banner. The popup is still hidden and
  // has nothing to tap, so its button is called directly.
  h.stepSeconds(0.5);
  // Mid-sequence the state is already gameover: no ad line, and the sequence stops.
  refs.gameOverPopUp->sceneObject().getComponentInChildren<RestartButton>(true)->OnClick();
  EXPECT_EQ(manager().gameState, GameState::game);
  // Longer than runGameOver needs for the whole sequence, so one left running would have shown its
  // popup by now.
  h.stepSeconds(5);
  EXPECT_FALSE(refs.gameOverPopUp->sceneObject().activeSelf());
  EXPECT_FALSE(refs.noMoreMoves->sceneObject().activeSelf());
  EXPECT_EQ(manager().gameState, GameState::game);
  // In a running game the restart logs the ad request line.
  refs.gameOverPopUp->sceneObject().getComponentInChildren<RestartButton>(true)->OnClick();
  // The count covers both presses: none from the one in gameover, one from the one in a running
  // game.
  EXPECT_EQ(test::HeadlessEngine::loggedCount(RestartButton::kRestartLogLine), 1);
}

TEST_F(GameOverScreens, HomeShowsTheMenuAndReloads) {
  runGameOver();
  ASSERT_TRUE(test::click(h, "HomeButton"));
  // One build from SetUp and one from the reload.
  EXPECT_EQ(builds, 2);
  EXPECT_NE(h.findObject("MainMenuGUI"), nullptr);
  EXPECT_EQ(h.findObject("GameOverPopUp"), nullptr);
}

TEST_F(GameOverScreens, ReviewButtonHidesThePopUpOnlyWhileHeld) {
  runGameOver();
  pointer(InputEvent::Kind::FingerDown, "ReviewButton");
  EXPECT_FALSE(content().activeSelf());
  pointer(InputEvent::Kind::FingerUp, "ReviewButton");
  EXPECT_TRUE(content().activeSelf());

  pointer(InputEvent::Kind::FingerDown, "ReviewButton");
  // A cancelled touch sends no FingerUp, so the cancel has to bring the panel back too.
  pointer(InputEvent::Kind::FingerCancel, "ReviewButton");
  EXPECT_TRUE(content().activeSelf());

  // Held while the popup goes away: it comes back with the panel showing.
  pointer(InputEvent::Kind::FingerDown, "ReviewButton");
  // No release has arrived yet, so Hide itself must restore the panel.
  refs.gameOverPopUp->Hide();
  EXPECT_TRUE(content().activeSelf());
  // The late release uses fixed coordinates because the popup is already hidden.
  h.engine().input().push({InputEvent::Kind::FingerUp, 0, {360, 1070}});
  h.step();
  GUIManager::instance->ShowGameOverPopUp();
  EXPECT_TRUE(content().activeInHierarchy());
}

TEST_F(GameOverScreens, GameOverButtonIsIgnoredOnceTheGameIsOver) {
  refs.oneMoreChance->Activate();
  // Only the state is set, with no sequence started, so gameOverRunning stays false unless the tap
  // starts one.
  manager().gameState = GameState::gameover;
  ASSERT_TRUE(test::click(h, "GameOverButton"));
  EXPECT_TRUE(refs.oneMoreChance->sceneObject().activeSelf());
  EXPECT_FALSE(manager().oneMoreChanceUsed);
  EXPECT_FALSE(manager().gameOverRunning());

  manager().gameState = GameState::game;
  ASSERT_TRUE(test::click(h, "GameOverButton"));
  EXPECT_FALSE(refs.oneMoreChance->sceneObject().activeSelf());
  EXPECT_TRUE(manager().oneMoreChanceUsed);
  EXPECT_EQ(manager().gameState, GameState::gameover);
  EXPECT_TRUE(manager().gameOverRunning());
}

TEST_F(GameOverScreens, OneMoreChanceClosesAndChangesNothing) {
  refs.oneMoreChance->Activate();
  ASSERT_TRUE(test::click(h, "OneMoreChanceButton"));
  EXPECT_FALSE(refs.oneMoreChance->sceneObject().activeSelf());
  EXPECT_EQ(manager().gameState, GameState::game);
  EXPECT_FALSE(manager().oneMoreChanceUsed);
}

TEST_F(GameOverScreens, FullerScreenRatePromptFollowsIsRated) {
  for (int rated : {0, 1}) {
    h.settings().set(StoredKeys::kIsRated, rated);
    play();
    GUIManager::instance->ShowGameOverGUI();
    h.step();
    EXPECT_EQ(refs.gameOverGUI->rateImage->enabled(), rated == 0) << rated;
  }
  // With no stored value the prompt shows, just as for 0.
  h.settings().remove(StoredKeys::kIsRated);
  play();
  GUIManager::instance->ShowGameOverGUI();
  h.step();
  ASSERT_TRUE(refs.gameOverGUI->rateImage->enabled());
  ASSERT_TRUE(test::click(h, "RateButton"));
  EXPECT_FALSE(refs.gameOverGUI->rateImage->enabled());
}

TEST_F(GameOverScreens, FullerScreenButtonsAndLabels) {
  ScoreHandler::instance->score = 0;
  // A negative total must appear with its sign, not clamped to zero.
  ScoreHandler::instance->specialPoints = -3;
  GUIManager::instance->ShowGameOverGUI();
  h.step();
  EXPECT_FALSE(refs.gameOverGUI->screenshotPreviewImage->enabled());  // hidden until captured
  EXPECT_EQ(refs.gameOverGUI->scoreText->text, "0");
  EXPECT_EQ(refs.gameOverGUI->diamondText->text, "-3");

  ASSERT_TRUE(test::click(h, "GetCoinButton"));
  EXPECT_FALSE(refs.gameOverGUI->GetCoinButton->interactable);
  // The tap disables the button but adds no points.
  EXPECT_EQ(ScoreHandler::instance->specialPoints, -3);
  ASSERT_TRUE(test::click(h, "ShopButton"));  // no shop: the screen stays
  EXPECT_TRUE(refs.gameOverGUI->sceneObject().activeSelf());
  ASSERT_TRUE(test::click(h, "PlayButton"));
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace tamrix
