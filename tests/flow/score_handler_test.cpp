// Score keeping: counters and their stored keys, the once-per-game best-score event,
// loading on creation, and wrapping without signed overflow.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "flow/score_handler.h"
#include "platform/scene_graph/scene.h"
#include "platform/settings/settings_store.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

struct ScoreScene {
  explicit ScoreScene(test::HarnessOptions o = {}) : engine(o) {
    engine.buildScene("Game", [](Scene& s) { s.createObject("ScoreHandler").addComponent<ScoreHandler>(); });
    score = ScoreHandler::instance.get();
    score->OnScoredHighscore.connect([this](int v) {
      events.push_back(v);
      bestWhenRaised.push_back(score->highScore);
    });
  }
  int stored(const char* key) { return engine.settings().get(key, -12345); }
  test::HeadlessEngine engine;
  ScoreHandler* score = nullptr;
  std::vector<int> events, bestWhenRaised;
};

TEST(ScoreHandler, FreshInstallFirstPlacement) {
  ScoreScene s;
  for (int v :
       {s.score->score, s.score->highScore, s.score->lifetimeScore, s.score->specialPoints, s.score->numberOfGames})
    EXPECT_EQ(v, 0);
  s.score->increaseScore(3);
  EXPECT_EQ(s.score->score, 3);
  EXPECT_EQ(s.events, std::vector<int>{3});
  EXPECT_EQ(s.bestWhenRaised, std::vector<int>{0});  // listeners run before the best changes
  EXPECT_EQ(s.stored("HIGHSCORE"), 3);
  EXPECT_EQ(s.stored("LIFETIMESCORE"), 3);
}

TEST(ScoreHandler, BestScoreEventOncePerGame) {
  ScoreScene s;
  s.engine.settings().set("HIGHSCORE", 50);
  s.score->loadHighScoreFromPrefs();
  struct Step {
    int add;
    std::vector<int> eventsAfter;
    int best;
  };
  const Step game[] = {
      {40, {}, 50},    // below the best
      {10, {}, 50},    // equal: no event, no change
      {5, {55}, 55},   // passes: the event, once
      {25, {55}, 80},  // keeps rising: best stored, no second event
  };
  for (const auto& st : game) {
    s.score->increaseScore(st.add);
    EXPECT_EQ(s.events, st.eventsAfter);
    EXPECT_EQ(s.score->highScore, st.best);
    EXPECT_EQ(s.stored("HIGHSCORE"), st.best);
  }
  s.score->reset();
  EXPECT_EQ(s.score->score, 0);
  EXPECT_FALSE(s.score->highscoreScoredInThisSession);
  // A restored game (score put back directly) that passes the best raises it again.
  s.score->score = 79;
  s.score->increaseScore(2);
  EXPECT_EQ(s.events, (std::vector<int>{55, 81}));
}

TEST(ScoreHandler, WithoutListenersTheBestIsStillKept) {
  ScoreScene s;
  s.score->OnScoredHighscore.disconnectAll();
  s.score->increaseScore(7);
  EXPECT_EQ(s.score->highScore, 7);
  EXPECT_TRUE(s.score->highscoreScoredInThisSession);
}

TEST(ScoreHandler, ZeroStoresTheLifetimeAgainAndChangesNothingElse) {
  ScoreScene s;
  s.score->increaseScore(0);
  EXPECT_EQ(s.stored("LIFETIMESCORE"), 0);
  EXPECT_FALSE(s.engine.settings().has("HIGHSCORE"));
  EXPECT_TRUE(s.events.empty());
}

TEST(ScoreHandler, CountersAndTheirKeys) {
  ScoreScene s;
  s.score->increaseSpecialPoints(30);
  s.score->removeSpecialPoints(45);  // no bounds: the shop checks the balance first
  EXPECT_EQ(s.stored("SPECIALPOINTS"), -15);
  s.score->incrementNumberOfGames();
  s.score->incrementNumberOfGames();
  EXPECT_EQ(s.stored("NUMBEROFGAMES"), 2);
  s.score->increaseSecondaryScore(4);
  EXPECT_EQ(s.score->secondaryScore, 4);
  s.score->reset();
  EXPECT_EQ(s.score->secondaryScore, 0);
}

TEST(ScoreHandler, LoadsTheStoredCountersWhenCreated) {
  test::TempDir dir;
  {
    test::HarnessOptions o;
    o.dataDir = dir.path();
    ScoreScene first(o);
    first.score->increaseScore(12);
    first.score->increaseSpecialPoints(5);
    first.score->incrementNumberOfGames();
  }  // the engine's shutdown writes the settings
  test::HarnessOptions o;
  o.dataDir = dir.path();
  ScoreScene again(o);
  EXPECT_EQ(again.score->highScore, 12);
  EXPECT_EQ(again.score->lifetimeScore, 12);
  EXPECT_EQ(again.score->specialPoints, 5);
  EXPECT_EQ(again.score->numberOfGames, 1);
  EXPECT_EQ(again.score->score, 0);  // the current score is the saved game's business
}

TEST(ScoreHandler, CountersWrapWithoutSignedOverflow) {
  ScoreScene s;
  s.score->score = INT_MAX;
  s.score->lifetimeScore = INT_MAX - 1;
  s.score->increaseScore(3);  // UBSan fails this test if the sum overflows as a signed int
  EXPECT_EQ(s.score->score, INT_MIN + 2);
  EXPECT_EQ(s.score->lifetimeScore, INT_MIN + 1);
  EXPECT_EQ(s.stored("LIFETIMESCORE"), INT_MIN + 1);
  s.score->specialPoints = INT_MIN;
  s.score->removeSpecialPoints(1);
  EXPECT_EQ(s.score->specialPoints, INT_MAX);
  s.score->numberOfGames = INT_MAX;
  s.score->incrementNumberOfGames();
  EXPECT_EQ(s.score->numberOfGames, INT_MIN);
}

}  // namespace
}  // namespace tamrix
