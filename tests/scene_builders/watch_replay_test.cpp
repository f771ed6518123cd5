// Watching the game behind a leaderboard entry: the entry's play control starts its kept
// replay in the game; Esc leaves it; nothing the watched game did is stored (games played,
// the saved game, the kept replays).
#include <gtest/gtest.h>

#include "interaction/replay_player.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/services/local_games_service.h"
#include "platform/settings/settings.h"
#include "scene_builders/game_scene.h"
#include "services/leaderboard.h"
#include "services/replay_shelf.h"
#include "support/fixture_text.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

std::string fixture() { return test::fixtureText("replays/seed7_tab_enter_12.replay"); }

TEST(WatchReplay, TheLeaderboardEntryPlaysItsKeptGameAndLeavesNothingStored) {
  test::HeadlessEngine h;
  LocalGamesService& games = installLocalGamesService();
  games.reportScore(GPGSIds::leaderboard_rank, 35, nullptr);
  ASSERT_TRUE(ReplayShelf(h.dataDir()).keep(fixture()));
  h.settings().set("NUMBEROFGAMES", 4);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(1);
  ASSERT_TRUE(test::click(h, "LeaderboardButton"));
  h.step(2);
  ASSERT_TRUE(test::click(h, "Watch0"));
  h.step(3);
  ReplayPlayer* player = h.find<ReplayPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(Settings::scratch());
  test::pressKey(h, '4');
  for (int i = 0; i < 4000 && !player->finished(); ++i) h.step();
  ASSERT_TRUE(player->finished());
  EXPECT_EQ(TetrimoSpawner::instance->record.replayText(), fixture());
  EXPECT_EQ(Settings::get("NUMBEROFGAMES", 0), 5);  // the watched game counts, on the scratch layer only

  test::pressKey(h, KeyEscape);
  h.step(3);
  EXPECT_EQ(h.find<ReplayPlayer>(), nullptr);
  EXPECT_FALSE(Settings::scratch());
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 4);
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 0);
  EXPECT_EQ(ReplayShelf(h.dataDir()).list().size(), 1u);
}

TEST(WatchReplay, AnEntryWithoutAKeptGameHasNoPlayControl) {
  test::HeadlessEngine h;
  LocalGamesService& games = installLocalGamesService();
  games.reportScore(GPGSIds::leaderboard_rank, 70, nullptr);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(1);
  ASSERT_TRUE(test::click(h, "LeaderboardButton"));
  h.step(2);
  EXPECT_FALSE(test::click(h, "Watch0"));
  EXPECT_EQ(h.find<ReplayPlayer>(), nullptr);
}

}  // namespace
}  // namespace tamrix
