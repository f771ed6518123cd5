// Scene loading: end-of-frame loads, merged requests, kept objects, async progress.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Drives scene loads through a headless engine and checks when the swap happens, what survives it
// and what a bad request does. The fixture registers two scenes whose builders count their own
// runs, then loads the first, so each test starts with one menu build behind it. A request changes
// nothing until the engine is stepped, so checks made before a step still see the old scene.
struct Counter : ComponentOf<Counter> {
  int value = 0;
  void update() override { ++value; }
};

class SceneLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& sm = h.engine().scenes();
    // Registration order gives the index: menu is 0 and game is 1, which the tests rely on when
    // they load or compare by number.
    sm.registerScene("menu", [this](Scene& s) {
      ++menuBuilds;
      s.createObject("menuRoot").addComponent<Counter>();
    });
    sm.registerScene("game",
                     [this](Scene& s) {
                       ++gameBuilds;
                       s.createObject("gameRoot").addComponent<Counter>();
                     },
                     {[this] { ++prepared; }, [this] { ++prepared; }, [this] { ++prepared; }});
    h.loadScene("menu");
  }
  test::HeadlessEngine h;
  int menuBuilds = 0, gameBuilds = 0, prepared = 0;
};

TEST_F(SceneLoading, LoadTakesEffectAtFrameEndAndMergesRequests) {
  auto& sm = h.engine().scenes();
  sm.loadScene("game");
  sm.loadScene(0);  // the last request of the frame wins
  EXPECT_EQ(sm.activeSceneName(), "menu");
  EXPECT_NE(h.findObject("menuRoot"), nullptr);
  h.step(1);
  // One build from the fixture plus this reload; the overridden request never ran the game's
  // builder.
  EXPECT_EQ(menuBuilds, 2);
  EXPECT_EQ(gameBuilds, 0);
  sm.loadScene("game");
  h.step(1);
  EXPECT_EQ(sm.activeSceneName(), "game");
  EXPECT_EQ(sm.activeSceneIndex(), 1);
  EXPECT_EQ(h.findObject("menuRoot"), nullptr);
  EXPECT_NE(h.findObject("gameRoot"), nullptr);
}

TEST_F(SceneLoading, ReloadRestoresStartStateAndKeepsPersistentObjects) {
  h.step(3);
  SceneObject& music = h.scene().createObject("music");
  Counter& kept = music.addComponent<Counter>();
  dontDestroyOnLoad(music);
  Ref<Counter> old = h.findObject("menuRoot")->getComponent<Counter>();
  EXPECT_EQ(old->value, 3);
  h.engine().scenes().loadScene("menu");
  h.step(1);
  EXPECT_FALSE(old);
  // The frame updates the old scene before the swap, so the rebuilt counter has had no update yet,
  // while the kept one has had exactly one.
  EXPECT_EQ(h.findObject("menuRoot")->getComponent<Counter>()->value, 0);
  EXPECT_EQ(h.findObject("music"), &music);
  EXPECT_EQ(kept.value, 1);
}

TEST_F(SceneLoading, UnknownScenesLogAndChangeNothing) {
  h.engine().scenes().loadScene("nowhere");
  h.engine().scenes().loadScene(7);
  h.step(1);
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "menu");
  EXPECT_TRUE(h.logged("scene not found: nowhere"));
  EXPECT_TRUE(h.logged("scene index out of range: 7"));
}

TEST_F(SceneLoading, AsyncProgressRisesAndHoldsUntilActivationAllowed) {
  auto op = h.engine().scenes().loadSceneAsync("game");
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    h.step(1);
    progress.push_back(op->progress());
  }
  EXPECT_EQ(prepared, 3);
  // Each of the three preparation steps takes one frame and adds 0.9 / 3 = 0.3. The last 0.1 comes
  // only with activation.
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[1], 0.6f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "menu");
  op->allowSceneActivation = true;
  h.step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "game");
  EXPECT_EQ(gameBuilds, 1);
}

}  // namespace
}  // namespace tamrix
