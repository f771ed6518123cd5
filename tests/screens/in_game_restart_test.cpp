// The in-game restart button on the real game scene: it asks first, Ok starts a fresh game
// (the saved one dropped), Cancel or a dismissed dialog changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene/scene_object.h"
#include "platform/services/headless_popup.h"
#include "scenes/game_scene.h"
#include "screens/in_game_gui.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

// The top row filled but for one cell; filledInTopRow 0 gives the empty board.
std::string boardString(int filledInTopRow) {
  std::string out;
  for (int i = 0; i < 100; ++i) out += std::string(i ? ";" : "") + (i < filledInTopRow ? "1,Dot1" : "0,null");
  return out;
}

std::string offerNames() {
  std::string out;
  for (const auto& p : TetrimoSpawner::instance->spawnedTetrimos)
    out += (out.empty() ? "" : ",") + (p ? p->sceneObject().name() : std::string("null"));
  return out;
}

class InGameRestart : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    popup = &installHeadlessPopup();
    registerGameScenes(h.engine().scenes());
    test::storeSavedGame(h.settings(), {board, "Dot1,Bar2H,Square4", 40});
    h.settings().set("NUMBEROFGAMES", 3);
    h.loadScene(kGameSceneName);  // the first start continues the saved game
    h.stepSeconds(0.3);
    ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::game);
    ASSERT_EQ(ScoreHandler::instance->score, 40);
  }

  const std::string board = boardString(9);
  test::HeadlessEngine h;
  HeadlessPopup* popup = nullptr;
};

TEST_F(InGameRestart, OkStartsAFreshGameAsTheGameOverRestartDoes) {
  popup->setAnswer(0);
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  ASSERT_EQ(popup->shown().size(), 1u);
  EXPECT_EQ(popup->shown()[0].title, InGameGUI::kRestartTitle);
  EXPECT_EQ(popup->shown()[0].message, "Start a new game?");
  EXPECT_EQ(popup->shown()[0].labels, (std::vector<std::string>{"Ok", "Cancel"}));
  h.step(2);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_EQ(ScoreHandler::instance->score, 0);
  const test::SavedGame saved = test::storedSavedGame(h.settings());
  EXPECT_TRUE(saved.marked);
  EXPECT_EQ(saved.board, boardString(0));
  EXPECT_EQ(saved.score, 0);
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*Grid::instance), saved.board);
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 5);  // the resume counted, and the new game
  EXPECT_FALSE(test::HeadlessEngine::logged("----------------")) << "no advertisement for this restart";
  EXPECT_FALSE(InGameGUI::instance->restartQuestionOpen());
}

// Pressed while the game is ending (in the second before the banner, which then covers the
// buttons): Ok still starts a fresh game, and the ending game's banner and popup never come.
TEST_F(InGameRestart, OkWhileTheGameIsEndingStartsAFreshGame) {
  popup->setAnswer(0);
  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(0.5);
  ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::gameover);
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  h.step(2);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_EQ(ScoreHandler::instance->score, 0);
  h.stepSeconds(5);
  EXPECT_EQ(h.findObject("NoMoreMovesPopUp"), nullptr);
  EXPECT_EQ(h.findObject("GameOverPopUp"), nullptr);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_TRUE(test::storedSavedGame(h.settings()).marked);
}

TEST_P(InGameRestart, CancelOrDismissChangesNothingAndTheNextClickAsksAgain) {
  popup->setAnswer(GetParam());
  const std::string offer = offerNames();
  const test::SavedGame before = test::storedSavedGame(h.settings());
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  // A second click before the dialog is up (its answer comes on a later frame).
  InGameGUI::instance->OnRefreshButtonClick();
  h.step(3);
  EXPECT_EQ(popup->shown().size(), 1u) << "asked once";
  EXPECT_EQ(ScoreHandler::instance->score, 40);
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*Grid::instance), board);
  EXPECT_EQ(offerNames(), offer);
  const test::SavedGame after = test::storedSavedGame(h.settings());
  EXPECT_EQ(after.board, before.board);
  EXPECT_EQ(after.offer, before.offer);
  EXPECT_EQ(after.score, before.score);
  EXPECT_EQ(after.marked, before.marked);
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 4);

  ASSERT_TRUE(test::click(h, "RefreshButton"));
  h.step(2);
  EXPECT_EQ(popup->shown().size(), 2u);
  EXPECT_EQ(ScoreHandler::instance->score, 40);
}

INSTANTIATE_TEST_SUITE_P(Answers, InGameRestart, ::testing::Values(1, NativePopup::kDismiss),
                         [](const auto& info) { return info.param == 1 ? std::string("Cancel") : std::string("Dismissed"); });

}  // namespace
}  // namespace tamrix
