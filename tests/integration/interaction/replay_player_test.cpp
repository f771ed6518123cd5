// A replay watched in the game: it plays its own game again move by move through the
// command finger (the same replay comes out), pauses and changes speed on its keys, and
// takes no move from the player's finger meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "flow/score_handler.h"
#include "interaction/input_handler.h"
#include "interaction/replay_player.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "scene_builders/game_scene.h"
#include "support/fixture_text.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

std::string fixture() { return test::fixtureText("replays/seed7_tab_enter_12.replay"); }

class Watching : public ::testing::Test {
 protected:
  Watching() {
    h.buildScene(kGameSceneName, buildGameScene);
    const ReplayDecode d = decodeReplay(fixture());
    EXPECT_TRUE(d.ok) << d.error;
    player = &h.scene().createObject("ReplayPlayer").addComponent<ReplayPlayer>();
    player->replay = d.replay;
    h.step();
  }
  // Steps until the player is done (or a bound of frames).
  void playToEnd(int frames = 6000) {
    for (int i = 0; i < frames && !player->finished(); ++i) h.step();
  }
  test::HeadlessEngine h;
  ReplayPlayer* player = nullptr;
};

TEST_F(Watching, PlaysItsGameAgainMoveForMove) {
  test::pressKey(h, '4');
  h.step();
  EXPECT_EQ(player->speed(), 4);
  EXPECT_FLOAT_EQ(Time::timeScale(), 4);
  playToEnd();
  ASSERT_TRUE(player->finished());
  EXPECT_EQ(player->movesPlayed(), 12u);
  EXPECT_EQ(TetrimoSpawner::instance->record.replayText(), fixture());
  EXPECT_EQ(ScoreHandler::instance->score, 35);
  EXPECT_TRUE(test::HeadlessEngine::logged("replay: finished, score 35"));
}

TEST_F(Watching, SpacePausesAndNothingMovesUntilItIsPressedAgain) {
  h.stepSeconds(3);
  const std::size_t played = player->movesPlayed();
  ASSERT_GT(played, 0u);
  test::pressKey(h, ' ');
  h.step();
  ASSERT_TRUE(player->paused());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  h.step(600);
  EXPECT_LE(player->movesPlayed(), played + 1);  // a move already on its way may land
  const std::size_t whilePaused = player->movesPlayed();
  h.step(600);
  EXPECT_EQ(player->movesPlayed(), whilePaused);
  test::pressKey(h, ' ');
  h.step();
  EXPECT_FALSE(player->paused());
  playToEnd();
  EXPECT_EQ(TetrimoSpawner::instance->record.replayText(), fixture());
}

TEST_F(Watching, APlayersFingerOnTheOfferPicksNothing) {
  h.stepSeconds(1.5);
  const TetrimoSpawnPoint& point = *TetrimoSpawner::instance->tetrimoSpawnPoints[1];
  h.touch(3).began(point.transform().position().xy());
  h.step(2);
  EXPECT_NE(InputHandler::touch_Id, 3);
  h.touch(3).ended();
  playToEnd();
  EXPECT_EQ(TetrimoSpawner::instance->record.replayText(), fixture());
}

}  // namespace
}  // namespace tamrix
