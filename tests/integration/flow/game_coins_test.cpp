// The coins one game earns, as the game-over popup's "+N" shows them: a new game counts from
// 0 however it starts, and a resumed game goes on from the coins it had earned when saved.
#include <gtest/gtest.h>

#include <string>

#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"
#include "support/param_name.h"
#include "support/saved_game.h"
#include "support/short_rows.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GS = TamrixGameManager::GameState;
const std::string& kCoinsKey = GameStateSerializer::serializedGameCoinsStatePrefString;

// A run of the application on the data folder; the first start continues a saved game.
void launch(test::HeadlessEngine& h) {
  TamrixGameManager::firstStart = false;
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(0.5);
  ASSERT_EQ(TamrixGameManager::instance->gameState, GS::game);
}

// A Dot1 from spawn point 0 dragged onto (row, 9): it clears the row and earns a coin.
void dropDotAtRowEnd(test::HeadlessEngine& h, int row) {
  test::dropDot(h, row, 9);
  h.stepSeconds(0.5);  // the refill has arrived
}

// Ends the game and reads the popup's "+N".
std::string coinsOnGameOver(test::HeadlessEngine& h) {
  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(5);
  const SceneObject* label = h.findObject("CoinsText");
  return label ? label->getComponent<Text>()->text : "no popup";
}

void storeGame(test::HeadlessEngine& h) {
  test::storeSavedGame(h.settings(), {test::rowsShortOfLastCell(2), "Dot1,Dot1,Dot1", 40});
}

TEST(GameCoins, AResumedGameCountsFromItsStartNotFromTheResume) {
  test::TempDir dir;
  {
    test::HeadlessEngine h({.dataDir = dir.path()});
    storeGame(h);
    launch(h);
    dropDotAtRowEnd(h, 0);
    EXPECT_EQ(h.settings().get(kCoinsKey, -1), 1) << "kept with the saved game";
    EXPECT_EQ(h.settings().get("LAST_SCORE", -1), 40 + 1 + 10);
  }
  test::HeadlessEngine h({.dataDir = dir.path()});
  launch(h);
  EXPECT_EQ(ScoreHandler::instance->specialPointsThisGame, 1);
  dropDotAtRowEnd(h, 1);
  EXPECT_EQ(coinsOnGameOver(h), "+2");
}

// A saved game from before the coins were kept, or a damaged value: counted from the resume.
struct StoredCoins {
  const char* label;
  int stored;  // -1000: absent
  const char* shown;
};
void PrintTo(const StoredCoins& c, std::ostream* os) { *os << c.label; }

class GameCoinsStored : public ::testing::TestWithParam<StoredCoins> {};

TEST_P(GameCoinsStored, AreTakenWhenSound) {
  test::HeadlessEngine h;
  storeGame(h);
  if (GetParam().stored != -1000) h.settings().set(kCoinsKey, GetParam().stored);
  launch(h);
  dropDotAtRowEnd(h, 0);
  EXPECT_EQ(coinsOnGameOver(h), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Flow, GameCoinsStored,
                         ::testing::Values(StoredCoins{"Kept", 3, "+4"}, StoredCoins{"Absent", -1000, "+1"},
                                           StoredCoins{"Negative", -5, "+1"}),
                         test::LabelName{});

// However the next game starts in the same run, its popup counts its own coins only.
struct NextGame {
  const char* label;
  void (*start)(test::HeadlessEngine& h);
};
void PrintTo(const NextGame& c, std::ostream* os) { *os << c.label; }

class GameCoinsNextGame : public ::testing::TestWithParam<NextGame> {};

TEST_P(GameCoinsNextGame, CountsFromZero) {
  test::HeadlessEngine h;
  storeGame(h);
  launch(h);
  dropDotAtRowEnd(h, 0);
  ASSERT_EQ(ScoreHandler::instance->specialPointsThisGame, 1);
  const int balance = ScoreHandler::instance->specialPoints;
  GetParam().start(h);
  h.stepSeconds(0.5);
  ASSERT_EQ(TamrixGameManager::instance->gameState, GS::game);
  ASSERT_EQ(ScoreHandler::instance->score, 0);
  EXPECT_EQ(h.settings().get(kCoinsKey, -1), 0);
  EXPECT_EQ(coinsOnGameOver(h), "+0");
  EXPECT_EQ(ScoreHandler::instance->specialPoints, balance) << "the balance keeps what was earned";
}

INSTANTIATE_TEST_SUITE_P(Flow, GameCoinsNextGame,
                         ::testing::Values(NextGame{"RestartDuringTheGame",
                                                    [](test::HeadlessEngine& h) {
                                                      ASSERT_TRUE(test::click(h, "RefreshButton"));
                                                      ASSERT_TRUE(test::click(h, "OkButton"));
                                                    }},
                                           NextGame{"PlayAgainAfterGameOver",
                                                    [](test::HeadlessEngine& h) {
                                                      ASSERT_EQ(coinsOnGameOver(h), "+1");
                                                      ASSERT_TRUE(test::click(h, "RestartButton"));
                                                    }}),
                         test::LabelName{});

}  // namespace
}  // namespace tamrix
