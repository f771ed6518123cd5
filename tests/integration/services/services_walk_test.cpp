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
#include "platform/services/shared_boards.h"
#include "scene_builders/game_scene.h"
#include "services/leaderboard.h"
#include "support/screen_walk.h"
#include "support/scripted_boards.h"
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

// The leaderboard's tabs on a shared board that answers: the day's board with the player
// on it, the board of all time with the player below the top, and offline with results
// waiting, laid out at every size (the README's pictures of them are drawn against the real
// server, in the game's online tests).
TEST_P(ServicesWalk, LeaderboardTabs) {
  auto scripted = std::make_unique<test::ScriptedBoards>();
  test::ScriptedBoards& boards = *scripted;
  setSharedBoards(std::move(scripted));
  LocalGamesService& games = installLocalGamesService();
  h.clock().set(1'800'000'000.0);
  for (int score : {640, 905, 1480}) games.reportScore(GPGSIds::leaderboard_rank, score, nullptr);
  h.settings().set("scoreBest", 1480);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(1);
  ASSERT_TRUE(test::click(h, "LeaderboardButton"));
  h.step(2);
  look("leaderboard_mine");

  const char* names[] = {"Mira", "Jonas", "Aiko", "Tomás", "Ines", "Kofi", "Lena", "Ravi", "Sofia", "Emil"};
  const auto entry = [&](int rank, std::int64_t score, bool me = false) {
    SharedEntry e;
    e.rank = rank;
    e.name = me ? boards.name : names[(rank - 1) % 10];
    e.score = score;
    e.run = static_cast<std::uint64_t>(rank);
    e.isPlayer = me;
    e.verified = rank != 5;
    return e;
  };
  ASSERT_TRUE(test::click(h, "TabToday"));
  SharedBoard today;
  today.state = SharedBoard::State::Ready;
  today.players = 212;
  for (int r = 1; r <= 9; ++r) today.top.push_back(entry(r, 4200 - 310 * r, r == 4));
  today.around = {today.top[2], today.top[3], today.top[4]};
  boards.answer(today);
  h.step(2);
  look("leaderboard_today");

  ASSERT_TRUE(test::click(h, "TabAllTime"));
  SharedBoard all;
  all.state = SharedBoard::State::Ready;
  all.players = 48210;
  for (int r = 1; r <= 10; ++r) all.top.push_back(entry(r, 91000 - 2100 * r));
  for (int r = 1186; r <= 1190; ++r) all.around.push_back(entry(r, 2890 - (r - 1186) * 7, r == 1188));
  boards.answer(all);
  h.step(2);
  look("leaderboard_all_time");

  boards.pending = 2;
  ASSERT_TRUE(test::click(h, "TabToday"));
  SharedBoard offline;
  offline.state = SharedBoard::State::Offline;
  boards.answer(offline);
  h.step(2);
  look("leaderboard_offline");
  setSharedBoards(std::make_unique<OfflineBoards>());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ServicesWalk, test::kWalkSizes, test::walkSizeName);

}  // namespace
}  // namespace tamrix
