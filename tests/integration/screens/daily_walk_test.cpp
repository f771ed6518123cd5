// The daily walked through as a new player meets it, with video on at each window size:
// the menu's Daily button not played, its window, a ranked daily in progress and its game
// over, the menu once it is over (score and flame), the window with the result copied, its
// calendar, and practice after it with its game over.
// Every daily text is drawn clear of the others (pictures when TAMRIX_SCREEN_SHOTS is set).
#include <gtest/gtest.h>

#include <memory>

#include "../flow/place_by_touch.h"
#include "flow/tamrix_game_manager.h"
#include "platform/input/input.h"
#include "platform/services/clipboard.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "scene_builders/game_scene.h"
#include "screens/daily_gui.h"
#include "support/screen_walk.h"
#include "support/scripted_boards.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

constexpr double kJan3Evening = 1798934400.0 + 18 * 3600 + 42 * 60 + 17;  // 2027-01-03 18:42:17 UTC

class DailyWalk : public test::ScreenWalk {
 protected:
  // The named texts are shown, and no other shown text of their screen overlaps them (the
  // screens behind a window are under its overlay).
  void clearTexts(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      SceneObject* o = h.findObject(n);
      ASSERT_TRUE(o) << n;
      const Canvas* screen = &canvasOf(*o)->rootCanvas();
      const RectF a = o->getComponent<RectTransform>()->screenRect();
      for (Text* t : h.scene().findComponents<Text>(false)) {
        const Canvas* c = canvasOf(t->sceneObject());
        if (&t->sceneObject() == o || t->text.empty() || !c || &c->rootCanvas() != screen) continue;
        const RectF r = t->sceneObject().getComponent<RectTransform>()->screenRect();
        EXPECT_FALSE(a.x < r.x + r.w && r.x < a.x + a.w && a.y < r.y + r.h && r.y < a.y + a.h)
            << n << " overlaps " << t->sceneObject().name() << " (" << t->text << ")";
      }
    }
  }
};

TEST_P(DailyWalk, MenuWindowGameResultAndPractice) {
  setClipboard(std::make_unique<MemoryClipboard>());
  h.clock().set(kJan3Evening);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step(2);
  clearTexts({"DailyStateText"});
  shot("daily_menu");

  ASSERT_TRUE(test::click(h, "DailyButton"));
  h.stepSeconds(0.5);
  clearTexts({"DateText", "StateText", "StreakText", "CountdownText"});
  shot("daily_window");

  ASSERT_TRUE(test::click(h, "DailyPlayButton"));
  h.stepSeconds(0.5);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(test::placeOnePiece(h)) << i;
    h.stepSeconds(0.6);
  }
  h.stepSeconds(1);
  clearTexts({"DailyTag"});
  EXPECT_FALSE(shown("TutorialButton"));
  shot("daily_in_progress");

  // The shared board ranks the result: the day's rank is on its game over and its window.
  auto boards = std::make_unique<test::ScriptedBoards>();
  boards->dailyRanks["2027-01-03"] = 17;
  setSharedBoards(std::move(boards));
  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(4);
  clearTexts({"DailyResultText"});
  shot("daily_over");
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  ASSERT_TRUE(shown("DailyFlame"));
  shot("daily_menu_done");

  ASSERT_TRUE(test::click(h, "DailyButton"));
  h.stepSeconds(0.5);
  ASSERT_TRUE(test::click(h, "DailyShareButton"));
  h.step();
  EXPECT_EQ(Services::clipboard().text(), DailyGUI::ShareText());
  clearTexts({"DateText", "StateText", "StreakText", "CountdownText", "ShareNote"});
  EXPECT_NE(h.findObject("RankText")->getComponent<Text>()->text.find("world rank 17"), std::string::npos);
  shot("daily_result");

  ASSERT_TRUE(test::click(h, "CalendarButton"));
  h.stepSeconds(0.5);
  ASSERT_TRUE(shown("DailyCalendarGUI"));
  clearTexts({"MonthText"});
  shot("daily_calendar");
  test::pressKey(h, KeyEscape);
  h.stepSeconds(0.5);

  ASSERT_TRUE(test::click(h, "DailyPlayButton"));
  h.stepSeconds(1);
  clearTexts({"DailyTag"});
  EXPECT_TRUE(shown("TutorialButton"));
  shot("daily_practice");

  // The longest line: practice, with the day's rank.
  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(4);
  clearTexts({"DailyResultText"});
  shot("daily_practice_over");
  setSharedBoards(std::make_unique<OfflineBoards>());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DailyWalk, test::kWalkSizes, test::walkSizeName);

}  // namespace
}  // namespace tamrix
