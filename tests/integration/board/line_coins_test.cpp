// Coins: one special point for every line cleared, credited as it clears, stored, and shown
// as the game's earnings; none while the tutorial runs.
#include <gtest/gtest.h>

#include <vector>

#include "board_test_scene.h"
#include "flow/score_handler.h"
#include "platform/scene_graph/scene.h"

namespace tamrix {
namespace {

std::vector<std::string> fullRows(int count) {
  std::vector<std::string> pic(10, std::string(10, '.'));
  for (int r = 0; r < count; ++r) pic[static_cast<std::size_t>(r)] = std::string(10, '#');
  return pic;
}

TEST(LineCoins, AScriptedGameEarnsOnePointPerLineAndTheTutorialNone) {
  struct Case {
    const char* name;
    bool tutorial;
    std::vector<int> clears;  // lines cleared by each placement
    int earned;
  };
  const Case cases[] = {
      {"no clear", false, {0, 0}, 0},
      {"single lines", false, {1, 1, 1}, 3},
      {"one, then three at once", false, {1, 3}, 4},
      {"tutorial", true, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::BoardScene s;
    s.engine.settings().set("SPECIALPOINTS", 5);
    ScoreHandler& score = s.engine.scene().createObject("ScoreHandler").addComponent<ScoreHandler>();
    s.tutorial->isShowingTutorial = c.tutorial;
    for (int lines : c.clears) {
      s.setBoard(fullRows(lines));
      EXPECT_EQ(s.grid->CleanCompletedRowsAndColumns(), lines);
      s.engine.step();
    }
    EXPECT_EQ(score.specialPoints, 5 + c.earned);
    EXPECT_EQ(score.specialPointsThisGame, c.earned);
    EXPECT_EQ(s.engine.settings().get("SPECIALPOINTS", 0), 5 + c.earned);
    score.reset();  // a new game starts its earnings from 0, the balance stays
    EXPECT_EQ(score.specialPointsThisGame, 0);
    EXPECT_EQ(score.specialPoints, 5 + c.earned);
  }
}

}  // namespace
}  // namespace tamrix
