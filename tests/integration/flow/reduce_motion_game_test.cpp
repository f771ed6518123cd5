// Reduced motion changes how the game moves, never what it is: a seeded bot game to game
// over scores the same after every move and leaves the same stored data, byte for byte, as
// with full motion; meanwhile nothing on screen slides or zooms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo_bot.h"
#include "flow/score_handler.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/game_scene.h"
#include "screens/gui_manager.h"
#include "screens/highscore_popup.h"
#include "screens/in_game_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

struct Played {
  std::vector<int> scores;  // after each frame in which the score changed
  int moves = 0;
  std::string stored;  // the settings file once the application has ended
};

bool active(const Component* c) { return c && c->sceneObject().activeInHierarchy(); }

Played playSeededGame(bool reduced) {
  Played out;
  test::TempDir data;
  {
    test::HarnessOptions o;
    o.seed = 15;
    o.dataDir = data.path();
    test::HeadlessEngine h(o);
    h.settings().set("REDUCE_MOTION", reduced ? 1 : 0);
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    DemoBot bot(1);
    int last = -1;
    for (int frame = 0; frame < 60 * 60 * 10 && !bot.finished(); ++frame) {
      bot.beforeFrame(h.engine());
      h.step();
      const int score = ScoreHandler::instance->score;
      if (score != last) out.scores.push_back(score);
      last = score;
      if (!reduced) continue;
      const InGameGUI& display = *GUIManager::instance->inGameGUI;
      if (const NoMoreMovesPopUp* banner = display.noMoreMovesPopup.get(); active(banner)) {
        EXPECT_EQ(banner->noMoreMovesTextRect->anchoredPosition, (Vec2{0, 0})) << "frame " << frame;
      }
      if (const HighscorePopup* best = display.highscorePopup.get(); active(best)) {
        EXPECT_EQ(best->rect->localScale(), best->originalScale) << "frame " << frame;
      }
    }
    EXPECT_TRUE(bot.finished());
    out.moves = bot.moves();
    h.settings().remove("REDUCE_MOTION");
  }
  std::ifstream file(std::filesystem::path(data.path()) / "settings.json", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  out.stored = bytes.str();
  return out;
}

TEST(ReduceMotion, ASeededBotGameScoresAndSavesTheSameAsWithFullMotion) {
  const Played full = playSeededGame(false);
  const Played reduced = playSeededGame(true);
  ASSERT_GT(full.moves, 10);
  EXPECT_EQ(reduced.moves, full.moves);
  EXPECT_EQ(reduced.scores, full.scores);
  ASSERT_FALSE(full.stored.empty());
  EXPECT_EQ(reduced.stored, full.stored);
}

}  // namespace
}  // namespace tamrix
