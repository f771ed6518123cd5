// The result screen after a game: a game that beat the best score gets the "New best!"
// banner over the title and a burst of blocks (with calmer motion, the banner fades in and
// nothing flies); any other game the plain title. Either way the result is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/game_over_pop_up.h"
#include "screens/new_best_celebration.h"
#include "session/stored_keys.h"
#include "support/screens_scene.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

// Plays one short game per table row and checks how the result screen presents it. A row gives the
// stored best, the calm-motion setting, whether a celebration is due and the sentence announced.
// The settings are stored before the screens are built, then the score is raised to 120, the
// game-over sequence runs, and the banner, title and blocks are watched frame by frame.
struct ResultCase {
  const char* name;
  int storedBest;
  bool calm;
  bool celebrated;
  std::string said;
};

class NewBestResult : public test::ScreensTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(NewBestResult, IsCelebratedOnlyWhenTheGameBeatTheBest) {
  const ResultCase& c = GetParam();
  h.settings().set("HIGHSCORE", c.storedBest);
  h.settings().set(StoredKeys::kReduceMotion, c.calm ? 1 : 0);
  buildScreens();
  ASSERT_TRUE(test::click(h, "PlayButton"));
  ScoreHandler::instance->increaseScore(120);
  manager().StartGameOverSequence();
  h.stepSeconds(3.6);  // the second's wait and the banner
  ASSERT_TRUE(refs.gameOverPopUp->sceneObject().activeSelf());
  EXPECT_EQ(Services::announcer().last(), c.said);

  NewBestCelebration& party = *refs.gameOverPopUp->newBest;
  SceneObject& banner = party.banner->sceneObject();
  SceneObject& title = *party.title;
  ASSERT_EQ(title.getComponent<Text>()->text, "Game over");
  const auto blocksFlying = [&] {
    // Each active block adds one, since the bool converts to 0 or 1.
    int n = 0;
    for (const auto& p : party.particles) n += p->sceneObject().activeInHierarchy();
    return n;
  };
  // Keeps the peak over 60 frames, because a single later look could miss a burst that has already
  // ended.
  int mostFlying = blocksFlying();
  // Taken before further frames run, while a calm banner is still partly transparent.
  float firstAlpha = banner.getComponent<CanvasGroup>()->alpha;
  for (int i = 0; i < 60; ++i) {
    h.step();
    mostFlying = std::max(mostFlying, blocksFlying());
  }
  EXPECT_EQ(banner.activeInHierarchy(), c.celebrated);
  EXPECT_NE(title.activeInHierarchy(), c.celebrated) << "the banner stands over the title instead";
  // With normal motion all the blocks must be up at the same moment; with calm motion or no new
  // best, not one may appear.
  EXPECT_EQ(mostFlying, c.celebrated && !c.calm ? static_cast<int>(party.particles.size()) : 0);
  if (c.celebrated && c.calm) {
    EXPECT_LT(firstAlpha, 1) << "it fades in";
  }
  h.stepSeconds(NewBestCelebration::kBurstSeconds);
  EXPECT_EQ(blocksFlying(), 0) << "the burst is short";
  EXPECT_EQ(banner.activeInHierarchy(), c.celebrated) << "the banner stays with the result";
}

// The score is 120 in each row: it beats 100, only equals 120, which is no new best, and falls
// short of 500.
INSTANTIATE_TEST_SUITE_P(
    Results, NewBestResult,
    ::testing::Values(ResultCase{"NewBest", 100, false, true, "Game over. New best score: 120"},
                      ResultCase{"NewBestCalm", 100, true, true, "Game over. New best score: 120"},
                      ResultCase{"EqualToTheBest", 120, false, false, "Game over. Score 120. Best 120"},
                      ResultCase{"BelowTheBest", 500, false, false, "Game over. Score 120. Best 500"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tamrix
