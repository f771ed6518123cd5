// Continuing a game across runs of the application: an engine stopped mid-game, and a
// process killed outright right after a placement, both come back to the same position
// on the next start from the same data folder.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "place_by_touch.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "support/headless_engine.h"
#include "support/killed_child.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GS = TamrixGameManager::GameState;

// Board, offer and score as one comparable text.
std::string position() {
  std::string offer;
  for (const auto& p : TetrimoSpawner::instance->tetrimoSpawnPoints)
    offer += (p->assignedTetrimo ? p->assignedTetrimo->sceneObject().name() : "null") + ",";
  return GameStateSerializer::SerializeGridState(*Grid::instance) + "|" + offer + "|" +
         std::to_string(ScoreHandler::instance->score);
}

void startGameScene(test::HeadlessEngine& h) {
  TamrixGameManager::firstStart = false;  // a new run of the application
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step();
}

TEST(Continue, AStoppedEngineComesBackToTheSamePosition) {
  test::TempDir dir;
  std::string saved;
  {
    test::HeadlessEngine h({.dataDir = dir.path()});
    startGameScene(h);
    ASSERT_TRUE(test::click(h, "PlayButton"));
    for (int i = 0; i < 3; ++i) {
      h.stepSeconds(0.5);  // the refill has glided in
      ASSERT_TRUE(test::placeOnePiece(h)) << "move " << i;
    }
    h.stepSeconds(0.5);
    ASSERT_EQ(TamrixGameManager::instance->gameState, GS::game);
    saved = position();
  }
  test::HeadlessEngine h({.dataDir = dir.path()});
  startGameScene(h);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GS::game);
  EXPECT_EQ(position(), saved);
}

// The child plays one move, waits until the settings writer has put it on disk, then
// reports its position through the pipe and waits to be killed.
[[noreturn]] void playOneMoveAndWait(const std::string& dir, int out) {
  std::string report = "fail";
  {
    test::HeadlessEngine h({.dataDir = dir});
    startGameScene(h);
    if (test::click(h, "PlayButton")) {
      h.stepSeconds(0.5);
      if (test::placeOnePiece(h)) {
        // The position right after the release: the placement and the refill's save.
        const std::string board = GameStateSerializer::SerializeGridState(*Grid::instance);
        const std::string now = position();
        if (test::waitForFileText(dir + "/settings.json", "\"" + board + "\"", 10)) report = now;
      }
    }
    report += "\n";
    if (write(out, report.data(), report.size()) < 0) _exit(3);
    // No frame runs from here on, so nothing after the move can be saved.
    for (;;) pause();
  }
}

TEST(Continue, AProcessKilledRightAfterAPlacementResumesWithIt) {
  test::childEntry([](int fd, const std::vector<std::string>& args) { playOneMoveAndWait(args.at(0), fd); });
  test::TempDir dir;
  const test::ForkedChild started = test::forkChild({dir.path()});
  ASSERT_GE(started.pid, 0);
  const std::string report = test::readReportLine(started.reportFd, 120);
  EXPECT_TRUE(test::killChild(started.pid));
  ASSERT_FALSE(report.empty()) << "the child wrote no report";
  ASSERT_NE(report, "fail") << "the child could not play its move or never saw it on disk";

  test::HeadlessEngine h({.dataDir = dir.path()});
  startGameScene(h);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GS::game);
  EXPECT_EQ(position(), report);
  int filled = 0;
  for (const auto& c : Grid::instance->gridPieces) filled += c->isFilled;
  EXPECT_GT(filled, 0);  // the placement is on the board
  EXPECT_FALSE(test::HeadlessEngine::logged("ERROR IN THE SAVED CONFIGURATION, RELOADING"));
}

}  // namespace
}  // namespace tamrix
