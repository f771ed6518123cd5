// The service screens in the real game scene, drawn: the banner under a game, the
// interstitial on leaving a game over, and the leaderboard opened from the menu, at the portrait
// reference and at a landscape size (pictures for review when TAMRIX_SCREEN_SHOTS names a
// folder).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/services/local_ad_service.h"
#include "platform/services/local_games_service.h"
#include "scenes/game_scene.h"
#include "services/leaderboard.h"
#include "support/screen_walk.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

class ServicesWalk : public test::ScreenWalk {};

TEST_P(ServicesWalk, BannerInterstitialAndLeaderboard) {
  LocalAdService& ads = installLocalAdService();
  LocalGamesService& games = installLocalGamesService();
  h.settings().set("HIGHSCORE", 1480);
  h.settings().set("scoreBest", 1480);
  // A few earlier bests, on days before this one.
  const double day = 24 * 3600;
  for (auto [score, daysAgo] : {std::pair{640, 9}, {905, 6}, {1210, 3}}) {
    h.clock().set(1'800'000'000.0 - daysAgo * day);
    games.reportScore(GPGSIds::leaderboard_rank, score, nullptr);
  }
  h.clock().set(1'800'000'000.0);
  games.reportScore(GPGSIds::leaderboard_rank, 1480, nullptr);

  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(1);
  ASSERT_TRUE(shown("AdBanner"));  // over the main menu too, below its buttons
  ASSERT_TRUE(test::click(h, "PlayButton"));
  ScoreHandler::instance->score = 215;
  h.stepSeconds(1.5);
  ASSERT_TRUE(shown("AdBanner"));
  shot("banner");

  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(5);
  ASSERT_TRUE(shown("GameOverPopUp"));
  EXPECT_FALSE(shown("AdInterstitial")) << "the result first";
  // Leaving the result brings the interstitial, over the menu.
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  ASSERT_TRUE(shown("AdInterstitial"));
  ASSERT_NE(ads.showing(), nullptr);
  shot("interstitial");
  ASSERT_TRUE(test::click(h, "AdCloseButton"));
  EXPECT_FALSE(shown("AdInterstitial"));
  ASSERT_TRUE(shown("MainMenuGUI"));
  ASSERT_TRUE(test::click(h, "LeaderboardButton"));
  h.step(2);
  ASSERT_TRUE(shown("LeaderboardWindow"));
  shot("leaderboard");
  ASSERT_TRUE(test::click(h, "LeaderboardCloseButton"));
  EXPECT_FALSE(shown("LeaderboardWindow"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ServicesWalk, test::kWalkSizes, test::walkSizeName);

}  // namespace
}  // namespace tamrix
