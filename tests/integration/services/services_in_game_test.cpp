// The game's calls into the services, on the screens and the service views of the game
// scene: the banner with the in-game display, an interstitial when the player leaves a game
// over's result (never over the result itself), on restart during a game and on return
// from the background, closed with its close button; the leaderboard button and screen;
// the rate control.
#include <gtest/gtest.h>

#include <string>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/local_ad_service.h"
#include "platform/services/local_games_service.h"
#include "platform/services/url_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screens.h"
#include "scene_builders/service_screens.h"
#include "screens/game_over_gui.h"
#include "screens/gui_manager.h"
#include "screens/restart_button.h"
#include "services/ad_mob_manager.h"
#include "services/leaderboard.h"
#include "services/leaderboard_screen.h"
#include "services/rate_button.h"
#include "services/rate_manager.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;
using M = CAdMobManager;

class ServicesInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services are installed before build(), so the scene finds them when it starts. The
    // pointers only observe what the install functions return.
    ads = &installLocalAdService();
    ads->setLoadDelay(0.1);
    games = &installLocalGamesService();
    urls = &installRecordingUrlOpener();
  }
  void build(int best) {
    // Written before the scene is built, so the ad code sees it from the start. In these tests a
    // best of 300 brings ads and 200 brings none.
    h.settings().set("HIGHSCORE", best);
    h.buildScene("Game", [this](Scene& s) {
      s.createObject("ScoreHandler").addComponent<ScoreHandler>();
      s.createObject("GameManager").addComponent<TamrixGameManager>();
      buildGameScreens(s, refs);
      buildServices(s);
    });
    // Longer than the 0.1 s load delay set in SetUp(), so an ad is ready before a test asks for
    // one.
    h.stepSeconds(0.3);  // signed in, ads loaded
  }
  bool shown(const char* name) { return h.findObject(name) != nullptr; }
  // Counts over the whole log, so ads already closed are included. The comparison adds 1 for an
  // interstitial and 0 for other kinds.
  int interstitialsShown() const {
    int n = 0;
    for (const ShownAd& a : ads->shownLog()) n += a.kind == ShownAd::Interstitial;
    return n;
  }
  TamrixGameManager& manager() { return *TamrixGameManager::instance; }
  // Sets the score directly instead of playing for it, then steps five seconds so that the popup
  // is up on return. Callers press the popup's buttons straight afterwards.
  void endGame(int score) {
    ScoreHandler::instance->score = score;
    manager().StartGameOverSequence();
    h.stepSeconds(5);
    ASSERT_TRUE(shown("GameOverPopUp"));
  }

  test::HeadlessEngine h;
  GameScreensRefs refs;
  LocalAdService* ads = nullptr;
  LocalGamesService* games = nullptr;
  RecordingUrlOpener* urls = nullptr;
};

// The ways out of the result, each a press of the popup's button.
class LeavingTheResult : public ServicesInGame, public ::testing::WithParamInterface<const char*> {};

// Follows one ad from the result to its close, for both ways out. The ad must wait for the button
// press, appear over the screen that the button led to, and leave that screen as it was.
TEST_P(LeavingTheResult, BringsTheGameOversInterstitialWhichItsCloseButtonCloses) {
  build(300);
  manager().OnPlayFromMenu();
  h.step();
  EXPECT_TRUE(shown("AdBanner"));  // the in-game display brings the banner
  endGame(250);
  h.stepSeconds(10);  // however long the player looks at it
  EXPECT_FALSE(shown("AdInterstitial")) << "the result is seen first";
  EXPECT_EQ(ads->showing(), nullptr);

  const std::string button = GetParam();
  ASSERT_TRUE(test::click(h, button));
  h.step();
  ASSERT_TRUE(shown("AdInterstitial"));
  ASSERT_NE(ads->showing(), nullptr);
  EXPECT_EQ(interstitialsShown(), 1);
  EXPECT_FALSE(shown("GameOverPopUp"));
  EXPECT_EQ(manager().gameState, button == "HomeButton" ? GameState::menu : GameState::game);

  // Pressed twice in a row, as an impatient player does: one close, nothing else happens.
  const Vec2 at = h.findObject("AdCloseButton")->getComponent<RectTransform>()->screenCenter();
  for (int i = 0; i < 2; ++i) {
    h.engine().input().push({InputEvent::Kind::FingerDown, 0, at});
    h.step();
    h.engine().input().push({InputEvent::Kind::FingerUp, 0, at});
    h.step();
  }
  EXPECT_EQ(ads->showing(), nullptr);
  EXPECT_FALSE(shown("AdInterstitial"));
  EXPECT_EQ(interstitialsShown(), 1);
  // Checked again after the double press: had the second one reached a control under the ad, the
  // game could have changed state.
  EXPECT_EQ(manager().gameState, button == "HomeButton" ? GameState::menu : GameState::game);
  h.stepSeconds(0.3);
  // The 0.3 s cover the 0.1 s load delay, so the next interstitial is ready again.
  EXPECT_TRUE(M::s_oInterstitial.isLoaded());  // requested again after closing
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingTheResult, ::testing::Values("RestartButton", "HomeButton"),
                         [](const auto& p) { return std::string(p.param); });

TEST_F(ServicesInGame, BelowTheGateNoBannerAndNoInterstitial) {
  build(200);
  manager().OnPlayFromMenu();
  h.step();
  endGame(150);
  ASSERT_TRUE(test::click(h, "RestartButton"));
  h.step();
  EXPECT_FALSE(shown("AdBanner"));
  EXPECT_FALSE(shown("AdInterstitial"));
  // The log proves more than the two checks above: no ad was shown at any moment, not just none at
  // the end.
  EXPECT_TRUE(ads->shownLog().empty());
}

// Three steps in order: a restart during a game, a game over after the spacing has passed, and a
// game over too soon after that ad. Each closes the ad before it, so showing() speaks for the
// latest step alone.
TEST_F(ServicesInGame, RestartDuringAGameShowsAnInterstitialAndAfterGameOverOnlyTheGameOversOwn) {
  build(300);
  manager().OnPlayFromMenu();
  h.step();
  RestartButton* restart = h.find<RestartButton>(/*includeInactive=*/true);
  ASSERT_NE(restart, nullptr);
  restart->OnClick();  // during a game
  // The fallback to an empty text avoids reading through a null pointer when no ad is showing, and
  // the comparison then fails with a readable message.
  EXPECT_EQ(ads->showing() ? ads->showing()->unitId() : "", "house-interstitial-1");
  EXPECT_EQ(h.loggedCount(RestartButton::kRestartLogLine), 1);
  ASSERT_TRUE(ads->closeShown());
  h.stepSeconds(0.3);

  // Moves the clock past the minimum spacing since the restart's ad. Without this the game over's
  // ad would be held back, as it is in the last step below.
  h.clock().advance(M::kInterstitialSpacingSeconds);
  endGame(100);
  EXPECT_EQ(ads->showing(), nullptr);
  ASSERT_TRUE(test::click(h, "RestartButton"));  // leaving the result: the game over's ad
  EXPECT_NE(ads->showing(), nullptr);
  EXPECT_EQ(manager().gameState, GameState::game);
  EXPECT_EQ(h.loggedCount(RestartButton::kRestartLogLine), 1) << "no restart line after game over";
  ASSERT_TRUE(ads->closeShown());
  h.stepSeconds(0.3);

  // The next game over within 30 s of that ad: leaving it shows none.
  endGame(120);
  ASSERT_TRUE(test::click(h, "RestartButton"));
  EXPECT_EQ(ads->showing(), nullptr);
  // The two are the restart's and the first game over's. The second game over came only about five
  // seconds after the last ad.
  EXPECT_EQ(interstitialsShown(), 2);
}

TEST_F(ServicesInGame, ReturningFromTheBackgroundAsksForAnInterstitialAndTheBanner) {
  build(300);
  // Hidden first, so that finding it visible at the end can only come from the return to the
  // foreground.
  M::s_oBannerView->hide();
  h.engine().setApplicationPaused(true);
  h.step();
  EXPECT_EQ(ads->showing(), nullptr);  // going to the background does nothing
  EXPECT_FALSE(M::s_oBannerView->isVisible());
  h.engine().setApplicationPaused(false);
  h.step();
  EXPECT_NE(ads->showing(), nullptr);
  EXPECT_TRUE(M::s_oBannerView->isVisible());
}

TEST_F(ServicesInGame, LeaderboardButtonReportsTheStoredBestAndOpensTheScreen) {
  // Here -1 stands for no stored score: the key is then never written, as on a fresh install. Each
  // case gets its own engine and games service, so the checks use g and not the fixture's games
  // pointer.
  for (int stored : {-1, 340}) {
    SCOPED_TRACE(stored);
    test::HeadlessEngine fresh;
    LocalGamesService& g = installLocalGamesService();
    if (stored >= 0) fresh.settings().set("scoreBest", stored);
    fresh.buildScene("Game", [](Scene& s) {
      GameScreensRefs r;
      s.createObject("ScoreHandler").addComponent<ScoreHandler>();
      s.createObject("GameManager").addComponent<TamrixGameManager>();
      buildGameScreens(s, r);
      buildServices(s);
    });
    fresh.stepSeconds(0.3);
    // Signing in reports a score by itself, so the count is taken after that and the button's own
    // report shows as exactly one more.
    const int reportsBefore = g.reportCount(GPGSIds::leaderboard_rank);  // the sign-in's
    ASSERT_TRUE(test::click(fresh, "LeaderboardButton"));
    EXPECT_EQ(g.reportCount(GPGSIds::leaderboard_rank), reportsBefore + 1);
    EXPECT_EQ(g.bestScore(GPGSIds::leaderboard_rank), stored >= 0 ? stored : 0);
    EXPECT_EQ(g.shownLeaderboard(), GPGSIds::leaderboard_rank);
    EXPECT_TRUE(fresh.logged("Displaying Leaderboard"));
    fresh.step();
    ASSERT_NE(fresh.findObject("LeaderboardWindow"), nullptr);
    if (stored >= 0) {
      EXPECT_EQ(fresh.findObject("Score")->getComponent<Text>()->text, std::to_string(stored));
      EXPECT_TRUE(fresh.findObject("Row0")->getComponent<Image>()->enabled());  // the current standing
      EXPECT_EQ(fresh.findObject("Empty"), nullptr);
    } else {
      // A fresh install's best of 0 is no entry: the board says it is empty instead.
      EXPECT_EQ(fresh.findObject("Row0"), nullptr);
      EXPECT_NE(fresh.findObject("Empty"), nullptr);
    }
    // One row at most: reporting the same best at sign-in and again from the button must not list
    // it twice.
    EXPECT_EQ(fresh.findObject("Row1"), nullptr);

    ASSERT_TRUE(test::click(fresh, "LeaderboardCloseButton"));
    EXPECT_EQ(fresh.findObject("LeaderboardWindow"), nullptr);
    EXPECT_FALSE(g.leaderboardShown());
  }
}

TEST_F(ServicesInGame, GameOverReportsABeatenBestAndAFailedReportIsRetriedAfterSignIn) {
  build(0);
  // Set after build(), so the report made at sign-in still went through and only the game over's
  // fails.
  games->setReportsFail(true);
  manager().OnPlayFromMenu();
  endGame(250);
  EXPECT_EQ(h.settings().get("scoreBest", 0), 250);           // stored whatever the report did
  EXPECT_EQ(games->bestScore(GPGSIds::leaderboard_rank), 0);  // only the start-up sign-in's 0

  games->setReportsFail(false);
  // Signing in again sends the stored best, which is how the 250 that failed earlier reaches the
  // board without another game.
  Leaderboard::instance->signIn();
  h.step(2);
  EXPECT_TRUE(Leaderboard::instance->isLogged);
  EXPECT_EQ(games->bestScore(GPGSIds::leaderboard_rank), 250);

  // Not beaten: nothing reported.
  const int reports = games->reportCount(GPGSIds::leaderboard_rank);
  manager().OnRestart();
  // Equals the stored best of 250 without beating it, so this also pins down that a tie is not
  // reported.
  endGame(250);
  EXPECT_EQ(games->reportCount(GPGSIds::leaderboard_rank), reports);
}

// Each load of the scene builds the services again, yet the first Leaderboard has to survive and
// the new one has to go. The pointer check covers the first part and the count of one the second.
TEST_F(ServicesInGame, OneLeaderboardForTheWholeRunAcrossReloads) {
  build(0);
  Leaderboard* first = Leaderboard::instance.get();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 2; ++i) {
    h.loadScene("Game");
    h.step();
    EXPECT_EQ(Leaderboard::instance.get(), first);
    EXPECT_EQ(h.scene().findComponents<Leaderboard>(true).size(), 1u);
  }
}

TEST_F(ServicesInGame, RateControlsOpenTheStorePageAndOnlyHttpsLeaves) {
  build(0);
  RateManager::instance->rateGame();
  ASSERT_EQ(urls->opened(), std::vector<std::string>{RateManager::kStorePageUrl});

  GameOverGUI* full = refs.gameOverGUI.get();
  GUIManager::instance->ShowGameOverGUI();
  h.step();
  ASSERT_TRUE(test::click(h, "RateButton"));
  EXPECT_EQ(urls->opened().size(), 2u);
  // Pressing the rate button also hides its image on the game over screen, besides opening the
  // page.
  EXPECT_FALSE(full->rateImage->enabled());

  for (const char* refused : {"http://play.google.com/store/apps/details?id=x", "mailto:a@b.example", "ftp://x"}) {
    EXPECT_FALSE(RateManager::openStorePage(refused)) << refused;
  }
  // Still the two openings from above: a refused address never reaches the opener, so false is not
  // returned after the page has already been opened.
  EXPECT_EQ(urls->opened().size(), 2u);
  EXPECT_TRUE(h.logged("refused to open the store page: not an https address"));
}

}  // namespace
}  // namespace tamrix
