// The in-game restart button on the real game scene: it asks first in the game's own drawn
// question popup, Ok starts a fresh game (the saved one dropped); every other answer a
// clumsy player can give (Cancel, Esc, the gamepad's B, a tap beside the panel, stray
// Enters) changes nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/headless_popup.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "screens/in_game_gui.h"
#include "screens/question_pop_up.h"
#include "support/headless_engine.h"
#include "support/param_name.h"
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

class InGameRestart : public ::testing::Test {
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

  bool asking() { return h.findObject("QuestionPopUp") != nullptr; }
  std::string focusedName() {
    const Button* b = EventSystem::current() ? EventSystem::current()->focused() : nullptr;
    return b ? b->sceneObject().name() : "";
  }
  std::string text(const char* name) { return h.findObject(name)->getComponent<Text>()->text; }

  const std::string board = boardString(9);
  test::HeadlessEngine h;
  HeadlessPopup* popup = nullptr;  // the system dialog, which the question never uses
};

TEST_F(InGameRestart, OkStartsAFreshGameAsTheGameOverRestartDoes) {
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  ASSERT_TRUE(asking());
  EXPECT_EQ(text("Title"), InGameGUI::kRestartTitle);
  EXPECT_EQ(text("Question"), "Start a new game?");
  EXPECT_EQ(h.findObject("OkButton")->getComponentInChildren<Text>()->text, "Ok");
  EXPECT_EQ(h.findObject("CancelButton")->getComponentInChildren<Text>()->text, "Cancel");
  EXPECT_TRUE(popup->shown().empty()) << "no system dialog";
  EXPECT_TRUE(InGameGUI::instance->restartQuestionOpen());
  // The keys reach its two buttons only, Cancel first (the dimmed layer is no stop).
  std::vector<std::string> ring;
  for (int i = 0; i < 3; ++i) {
    test::pressKey(h, KeyTab);
    ring.push_back(focusedName());
  }
  EXPECT_EQ(ring, (std::vector<std::string>{"CancelButton", "OkButton", "CancelButton"}));
  ASSERT_TRUE(test::click(h, "OkButton"));
  h.step();
  EXPECT_FALSE(asking());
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
  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(0.5);
  ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::gameover);
  ASSERT_TRUE(test::click(h, "RefreshButton"));
  ASSERT_TRUE(test::click(h, "OkButton"));
  h.step();
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_EQ(ScoreHandler::instance->score, 0);
  h.stepSeconds(5);
  EXPECT_EQ(h.findObject("NoMoreMovesPopUp"), nullptr);
  EXPECT_EQ(h.findObject("GameOverPopUp"), nullptr);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_TRUE(test::storedSavedGame(h.settings()).marked);
}

// --- every answer but Ok -------------------------------------------------------------------

struct NotOk {
  const char* label;
  bool byKeys;  // the question opened by the focus ring on the restart button and Enter
  void (*answer)(test::HeadlessEngine& h);
};
void PrintTo(const NotOk& c, std::ostream* os) { *os << c.label; }

void keys(test::HeadlessEngine& h, std::initializer_list<int> ks) {
  for (const int k : ks) test::pressKey(h, k);
}
void padPress(test::HeadlessEngine& h, PadButton b) {
  h.engine().input().push({InputEvent::Kind::PadDown, static_cast<int>(b), {}});
  h.step();
}

class RestartNotOk : public InGameRestart, public ::testing::WithParamInterface<NotOk> {};

TEST_P(RestartNotOk, ChangesNothingAndTheNextClickAsksAgain) {
  const NotOk& c = GetParam();
  const std::string offer = offerNames();
  const test::SavedGame before = test::storedSavedGame(h.settings());
  if (c.byKeys) {
    for (int i = 0; i < 10 && focusedName() != "RefreshButton"; ++i) test::pressKey(h, KeyArrowRight);
    ASSERT_EQ(focusedName(), "RefreshButton");
    test::pressKey(h, KeyReturn);
    EXPECT_EQ(focusedName(), "CancelButton") << "the ring moves to Cancel as the question opens";
  } else {
    ASSERT_TRUE(test::click(h, "RefreshButton"));
    InGameGUI::instance->OnRefreshButtonClick();  // a double click asks once
  }
  ASSERT_TRUE(asking());
  c.answer(h);
  h.step(2);
  EXPECT_FALSE(asking());
  if (c.byKeys) {
    EXPECT_EQ(focusedName(), "RefreshButton") << "the ring is back where it was";
  }
  EXPECT_TRUE(popup->shown().empty()) << "no system dialog";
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
  EXPECT_TRUE(asking()) << "asked again";
  EXPECT_EQ(ScoreHandler::instance->score, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RestartNotOk,
    ::testing::Values(NotOk{"CancelClicked", false,
                            [](test::HeadlessEngine& h) { ASSERT_TRUE(test::click(h, "CancelButton")); }},
                      NotOk{"Esc", false, [](test::HeadlessEngine& h) { keys(h, {KeyEscape}); }},
                      NotOk{"GamepadB", false, [](test::HeadlessEngine& h) { padPress(h, PadButton::B); }},
                      // Near the top of the screen, over the in-game top bar.
                      NotOk{"TapBesideThePanel", false,
                            [](test::HeadlessEngine& h) {
                              h.engine().input().push({InputEvent::Kind::FingerDown, 0, {360, 60}});
                              h.step();
                              h.engine().input().push({InputEvent::Kind::FingerUp, 0, {360, 60}});
                              h.step();
                            }},
                      // Opened by a tap the ring is hidden: the first Enter shows it on Cancel, the second presses it.
                      NotOk{"TwoStrayEnters", false,
                            [](test::HeadlessEngine& h) {
                              keys(h, {KeyReturn, KeyReturn});
                            }},
                      NotOk{"EnterFromTheRing", true, [](test::HeadlessEngine& h) { keys(h, {KeyReturn}); }},
                      // Cancel, the restart button again (the ring is back on it), Cancel.
                      NotOk{"EnterRepeatedFromTheRing", true,
                            [](test::HeadlessEngine& h) {
                              keys(h, {KeyReturn, KeyReturn, KeyReturn});
                            }},
                      NotOk{"SpaceFromTheRing", true, [](test::HeadlessEngine& h) { keys(h, {KeySpace}); }},
                      NotOk{"GamepadAFromTheRing", true, [](test::HeadlessEngine& h) { padPress(h, PadButton::A); }}),
    test::LabelName{});

}  // namespace
}  // namespace tamrix
