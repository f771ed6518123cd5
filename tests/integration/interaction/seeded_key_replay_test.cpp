// A seeded game played by keys (Tab takes a piece where it fits nearest the centre, Enter
// drops it) records exactly the replay kept in tests/fixtures/replays/: the browser test
// plays the same keys on the same seed and compares its replay with that file byte for byte,
// so the deal and the rules are the same natively and in the browser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "scene_builders/game_scene.h"
#include "support/fixture_text.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

constexpr std::uint64_t kSeed = 7;  // the browser test's ?seed=7
constexpr int kMoves = 12;
constexpr const char* kGolden = "replays/seed7_tab_enter_12.replay";

TEST(SeededKeyGame, RecordsTheReplayTheBrowserMustRecordToo) {
  test::HarnessOptions o;
  o.seed = kSeed;
  test::HeadlessEngine e(o);
  e.buildScene(kGameSceneName, buildGameScene);
  e.step();
  TamrixGameManager::instance->OnPlayFromMenu();
  e.stepSeconds(0.5);
  for (int m = 0; m < kMoves; ++m) {
    const int before = ScoreHandler::instance->score;
    test::pressKey(e, KeyTab);
    e.step(3);
    test::pressKey(e, KeyReturn);
    e.stepSeconds(0.6);
    ASSERT_GT(ScoreHandler::instance->score, before) << "move " << m + 1;
  }
  const std::string replay = TetrimoSpawner::instance->record.replayText();
  if (std::getenv("TAMRIX_WRITE_FIXTURES"))
    std::ofstream(std::string(TAMRIX_TEST_FIXTURES) + "/" + kGolden, std::ios::binary) << replay;
  EXPECT_EQ(replay, test::fixtureText(kGolden));
}

}  // namespace
}  // namespace tamrix
