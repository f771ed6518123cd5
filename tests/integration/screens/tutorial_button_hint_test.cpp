// The "?" button on a new player's first game: it pulses until it is first pressed or ten
// moves are made, never on a later game, and the tutorial never starts by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../flow/place_by_touch.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "screens/tutorial_button_hint.h"
#include "session/stored_keys.h"
#include "support/game_scene.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix::test {
namespace {

// The button's untouched x scale, compared by exact float equality in effect, so even a slight
// leftover of a pulse fails a test.
constexpr float kAtRest = 1.0f;

class TutorialButtonHintTest : public GameSceneTest {
 protected:
  // Leaves the menu for a first game. A failed click returns from this helper alone, and the
  // calling test goes on.
  void play() {
    start();
    h.step();
    ASSERT_TRUE(click(h, "PlayButton"));
    h.stepSeconds(1);  // the offer has slid in
  }
  // The button's largest scale over one and a half pulses.
  float largestScale() {
    // By the comment above, 126 frames are one and a half pulses, so one pulse takes 84. A window
    // longer than a whole pulse meets the peak whatever phase it starts in.
    float most = 0;
    for (int i = 0; i < 126; ++i) {
      h.step();
      most = std::max(most, button().localScale().x);
    }
    return most;
  }
  // Looks the button up on each call, so no reference is kept from one step to the next.
  RectTransform& button() { return *h.findObject("TutorialButton", true)->getComponent<RectTransform>(); }
};

TEST_F(TutorialButtonHintTest, TheFirstGamePulsesUntilThePlayerPressesIt) {
  start();
  h.step();
  EXPECT_FLOAT_EQ(button().localScale().x, kAtRest) << "not on the menu";
  ASSERT_TRUE(click(h, "PlayButton"));
  h.stepSeconds(1);
  EXPECT_GT(largestScale(), 1.1f);
  EXPECT_FALSE(TutorialManager::isShowingTutorial) << "only pointed at, never started";

  ASSERT_TRUE(click(h, "TutorialButton"));
  EXPECT_TRUE(TutorialManager::isShowingTutorial);
  EXPECT_EQ(h.settings().get(StoredKeys::kTutorialHintDone, 0), 1);
  ASSERT_TRUE(click(h, "SkipButton"));
  h.step();
  // Measured once the tutorial is skipped, so the stillness comes from the hint being done and not
  // from the tutorial being on screen.
  EXPECT_FLOAT_EQ(largestScale(), kAtRest);
}

TEST_F(TutorialButtonHintTest, TenMovesEndThePulseForGood) {
  play();
  // The pulse is checked before each move, the last one included, so ending it one move early
  // fails here and ending it late fails after the loop.
  for (int move = 1; move <= TutorialButtonHint::kMovesUntilDone; ++move) {
    ASSERT_GT(largestScale(), 1.1f) << "before move " << move;
    ASSERT_TRUE(placeOnePiece(h)) << move;
    h.stepSeconds(0.5);
  }
  EXPECT_FLOAT_EQ(largestScale(), kAtRest);
  EXPECT_EQ(h.settings().get(StoredKeys::kTutorialHintDone, 0), 1);
  EXPECT_FALSE(TutorialManager::isShowingTutorial);
}

TEST_F(TutorialButtonHintTest, NoPulseOnLaterGamesOrOnceDone) {
  struct Case {
    const char* name;
    int gamesBefore;
    int done;
  };
  // Each case breaks one condition of the pulse and leaves the other met: three earlier games with
  // the hint not done, then no earlier game with it done.
  const Case cases[] = {{"a later game", 3, 0}, {"done on an earlier run", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps the settings of one from reaching the other. They are
    // written before the scene loads, so the game starts with them.
    HeadlessEngine fresh;
    registerGameScenes(fresh.engine().scenes());
    fresh.settings().set("NUMBEROFGAMES", c.gamesBefore);
    if (c.done) fresh.settings().set(StoredKeys::kTutorialHintDone, c.done);
    fresh.loadScene(kGameSceneName);
    fresh.step(2);
    ASSERT_TRUE(click(fresh, "PlayButton"));
    fresh.stepSeconds(1);
    RectTransform& rect = *fresh.findObject("TutorialButton")->getComponent<RectTransform>();
    for (int i = 0; i < 90; ++i) {
      fresh.step();
      // Checked frame by frame, so shrinking fails as well as growing. The 90 frames outlast one
      // pulse.
      ASSERT_FLOAT_EQ(rect.localScale().x, kAtRest) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace tamrix::test
