// The focus ring walked over every screen by keys alone, in the real game scene: on each
// screen Tab (or an arrow, where the board is in play) visits exactly the buttons a tap
// could press, in reading order, the ring is drawn around the focused one, and Enter presses
// it, and Esc presses a window's way out. With video on, the ring is drawn at the portrait reference and at a landscape size
// (pictures for review when TAMRIX_SCREEN_SHOTS names a folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/daily_challenge.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/play_controls.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/game_scene.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"
#include "support/saved_game.h"
#include "support/screen_walk.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;
using Names = std::vector<std::string>;

class FocusWalk : public test::ScreenWalk {
 protected:
  void key(int k) { test::pressKey(h, k); }
  std::string focusedName() {
    const Button* b = EventSystem::current() ? EventSystem::current()->focused() : nullptr;
    return b ? b->sceneObject().name() : "";
  }
  // Presses `k` until the focus comes back round; the names in the order visited, from
  // `first` on when given. Nothing focusable: none.
  Names cycle(int k = KeyTab, const std::string& first = "") {
    Names seen;
    for (int i = 0; i < 40; ++i) {
      key(k);
      const std::string name = focusedName();
      if (name.empty()) return {};
      if (seen.empty() && !first.empty() && name != first) continue;
      if (!seen.empty() && name == seen.front()) break;
      seen.push_back(name);
    }
    return seen;
  }
  // Moves the focus onto `name` with `k`, then Enter.
  void press(const std::string& name, int k = KeyTab) {
    for (int i = 0; i < 20 && focusedName() != name; ++i) key(k);
    ASSERT_EQ(focusedName(), name);
    key(KeyReturn);
  }
  // The ring's bright band, a few pixels outside the focused button's left edge.
  bool ringDrawn() {
    const Button* b = EventSystem::current()->focused();
    if (!b) return false;
    const RectF r = b->sceneObject().getComponent<RectTransform>()->screenRect();
    const float unit = std::max(0.5f, std::min(static_cast<float>(GetParam().width) / 720.0f,
                                               static_cast<float>(GetParam().height) / 1280.0f));
    h.step();
    const PixelImage f = h.frame();
    const std::uint32_t p = f.pixel(static_cast<int>(r.x - 9 * unit), static_cast<int>(r.y + r.h / 2));
    const int red = static_cast<int>(p >> 24), green = static_cast<int>((p >> 16) & 0xff),
              blue = static_cast<int>((p >> 8) & 0xff);
    return red > 230 && green > 170 && green < 230 && blue < 90;
  }
  bool shownNow(const char* name) { return h.findObject(name) != nullptr; }
};

TEST_P(FocusWalk, EveryScreensButtonsByKeysAlone) {
  registerGameScenes(h.engine().scenes());
  h.settings().set("HIGHSCORE", 530);
  h.loadScene(kGameSceneName);
  h.step(2);
  ScoreHandler::instance->highScore = 530;
  ASSERT_TRUE(shownNow("MainMenuGUI"));
  EXPECT_EQ(focusedName(), "") << "no ring until a key asks for it";

  // Main menu.
  EXPECT_EQ(cycle(), (Names{"PlayButton", "DailyButton", "ShopButton", "LeaderboardButton", "SettingsButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_main_menu");
  EXPECT_EQ(cycle(KeyBackTab),
            (Names{"SettingsButton", "LeaderboardButton", "ShopButton", "DailyButton", "PlayButton"}));
  // A hurried tap, down and up within one frame, hides the ring as a press does.
  h.engine().input().push({InputEvent::Kind::FingerDown, 0, {5, 5}});
  h.engine().input().push({InputEvent::Kind::FingerUp, 0, {5, 5}});
  h.step();
  EXPECT_EQ(focusedName(), "");

  // Settings, opened and closed by keys.
  press("SettingsButton");
  h.stepSeconds(0.3);
  ASSERT_TRUE(shownNow("SettingsWindow"));
  EXPECT_EQ(cycle(), (Names{"CloseButton", "SoundButton", "VibrationButton", "AccessibilityButton", "EmailButton",
                            "FacebookButton", "TwitterButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_settings");
  // Its accessibility window over it: every switch by keys, Enter flips one, Esc goes back.
  press("AccessibilityButton");
  h.stepSeconds(0.3);
  ASSERT_TRUE(shownNow("AccessibilityWindow"));
  // Reading order: side by side the switches stand in two columns.
  EXPECT_EQ(cycle(),
            GetParam().width > GetParam().height
                ? (Names{"AccessibilityCloseButton", "TextSizeButton", "TapToPlaceButton", "ReduceMotionButton",
                         "LeftHandedButton", "MusicButton", "BoardColoursButton", "EffectsButton"})
                : (Names{"AccessibilityCloseButton", "TextSizeButton", "ReduceMotionButton", "MusicButton",
                         "EffectsButton", "TapToPlaceButton", "LeftHandedButton", "BoardColoursButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_accessibility");
  press("LeftHandedButton");
  EXPECT_EQ(h.settings().get("LEFT_HANDED", 0), 1);
  press("LeftHandedButton");
  EXPECT_EQ(h.settings().get("LEFT_HANDED", 1), 0);
  key(KeyEscape);
  h.stepSeconds(0.3);
  ASSERT_FALSE(shownNow("AccessibilityWindow"));
  ASSERT_TRUE(shownNow("SettingsWindow"));
  press("CloseButton");
  h.stepSeconds(0.3);
  ASSERT_FALSE(shownNow("SettingsWindow"));

  // The leaderboard.
  press("LeaderboardButton");
  h.stepSeconds(0.3);
  EXPECT_EQ(cycle(), (Names{"LeaderboardCloseButton", "TabMine", "TabToday", "TabAllTime"}));
  shot("focus_leaderboard");
  key(KeyEscape);  // the window's way out
  h.stepSeconds(0.3);
  EXPECT_FALSE(h.findObject("LeaderboardCloseButton"));
  key(KeyEscape);
  EXPECT_TRUE(shownNow("MainMenuGUI")) << "the menu has no way out to press";

  // The daily's window: its calendar, close and play (no share before today's result); Esc
  // closes it. The calendar: its close and every day of the month; Esc goes back.
  press("DailyButton");
  h.stepSeconds(0.3);
  ASSERT_TRUE(shownNow("DailyGUI"));
  EXPECT_EQ(cycle(), (Names{"CalendarButton", "CloseButton", "DailyPlayButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_daily");
  press("CalendarButton");
  h.stepSeconds(0.3);
  ASSERT_TRUE(shownNow("DailyCalendarGUI"));
  const Names calendar = cycle();
  std::size_t days = 0;
  for (const std::string& n : calendar) days += n.rfind("CalendarDay", 0) == 0;
  EXPECT_EQ(days, dailyCalendar(DailyRecord{}, DailyChallenge::today()).size());
  EXPECT_EQ(calendar.size(), days + 1) << "and its close button";
  EXPECT_TRUE(ringDrawn());
  key(KeyEscape);
  h.stepSeconds(0.3);
  ASSERT_FALSE(shownNow("DailyCalendarGUI"));
  ASSERT_TRUE(shownNow("DailyGUI"));
  key(KeyEscape);
  h.stepSeconds(0.3);
  ASSERT_FALSE(shownNow("DailyGUI"));

  // The shop: Tab walks its controls, left and right go along the carousel, Esc goes back.
  press("ShopButton");
  h.stepSeconds(0.5);
  ASSERT_TRUE(ShopHandler::instance && ShopHandler::instance->isOpen());
  EXPECT_EQ(cycle(KeyTab, "ShopBackButton"), (Names{"ShopBackButton", "ShopPlayButton"}));
  const ShopItem* first = ShopHandler::instance->selectedItem.get();
  key(KeyArrowRight);
  h.stepSeconds(0.5);
  const ShopItem* second = ShopHandler::instance->selectedItem.get();
  EXPECT_NE(second, first);
  EXPECT_EQ(ShopHandler::instance->getNearestItem(), second);
  EXPECT_NEAR(second->transform().position().x, ShopHandler::instance->centerScreen().x, 0.05f)
      << "glided to the centre";
  key(KeyArrowLeft);
  h.stepSeconds(0.5);
  EXPECT_EQ(ShopHandler::instance->selectedItem.get(), first);
  key(KeyArrowLeft);
  h.stepSeconds(0.5);
  EXPECT_EQ(ShopHandler::instance->selectedItem.get(), first) << "the first item has none before it";
  key(KeyArrowRight);
  h.stepSeconds(0.5);
  EXPECT_EQ(cycle(KeyTab, "ShopBackButton"), (Names{"ShopBackButton", "ShopPlayButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_shop");
  key(KeyEscape);
  h.stepSeconds(0.5);
  EXPECT_FALSE(ShopHandler::instance->isOpen());
  ASSERT_TRUE(shownNow("MainMenuGUI"));

  // A game; a tap hides the ring, Esc pauses, the arrows walk the pause screen.
  press("PlayButton");
  h.stepSeconds(1);
  ASSERT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  key(KeyEscape);
  ASSERT_TRUE(shownNow("PauseGUI"));
  EXPECT_EQ(cycle(KeyArrowDown), (Names{"ResumeButton", "HomeButton", "SoundButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_pause");
  test::click(h, "SoundButton");  // by mouse: the ring goes
  EXPECT_EQ(focusedName(), "");
  press("ResumeButton");
  EXPECT_FALSE(shownNow("PauseGUI"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // A piece in hand by keys, with its landing shadow; Esc puts it back.
  key('2');
  key(KeyArrowDown);
  h.stepSeconds(0.2);
  ASSERT_TRUE(PlayControls::instance->heldPiece());
  EXPECT_EQ(focusedName(), "") << "picking a piece hides the ring";
  shot("keys_held_piece");
  key(KeyEscape);
  h.stepSeconds(0.2);

  // With the board in play and no piece in hand the arrows walk the display's buttons.
  EXPECT_EQ(cycle(KeyArrowRight), (Names{"PauseButton", "TutorialButton", "RefreshButton"}));
  press("TutorialButton", KeyArrowRight);
  h.stepSeconds(0.5);
  ASSERT_TRUE(TutorialManager::isShowingTutorial);
  EXPECT_EQ(cycle(KeyArrowRight, "PauseButton"),
            (Names{"PauseButton", "TutorialButton", "RefreshButton", "SkipButton"}));
  shot("focus_tutorial");
  // The step played by keys (the pick starts where the piece may land), then the
  // completion popup's Next.
  const auto& points = TetrimoSpawner::instance->tetrimoSpawnPoints;
  int slot = 0;
  while (points[static_cast<std::size_t>(slot)] !=
         TutorialManager::instance->currentShownTutorialStep.clickableSpawnPoint)
    ++slot;
  key('1' + slot);
  key(KeyReturn);
  h.stepSeconds(2);
  ASSERT_TRUE(shownNow("NextButton"));
  EXPECT_EQ(cycle(KeyArrowRight, "NextButton"),
            (Names{"NextButton", "SkipButton", "PauseButton", "TutorialButton", "RefreshButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_tutorial_completed");
  press("NextButton", KeyArrowRight);
  h.stepSeconds(0.5);
  ASSERT_TRUE(TutorialManager::isShowingTutorial);
  press("SkipButton", KeyArrowRight);
  h.stepSeconds(0.5);
  EXPECT_FALSE(TutorialManager::isShowingTutorial);

  // Game over: the popup, then, as the player leaves it, the house ad, closed by its x.
  TamrixGameManager::instance->StartGameOverSequence();
  h.stepSeconds(1.5);
  ASSERT_TRUE(shownNow("NoMoreMovesPopUp"));
  EXPECT_EQ(cycle(), Names{}) << "the banner covers the display: a tap reaches no button either";
  h.stepSeconds(4);
  ASSERT_TRUE(shownNow("GameOverPopUp"));
  EXPECT_FALSE(shownNow("AdInterstitial"));
  EXPECT_EQ(cycle(), (Names{"RestartButton", "HomeButton", "ShareButton", "LeaderboardButton"}));
  EXPECT_TRUE(ringDrawn());
  shot("focus_game_over");
  press("RestartButton");
  h.step();
  ASSERT_TRUE(shownNow("AdInterstitial"));
  EXPECT_EQ(cycle(), (Names{"AdCloseButton"}));
  shot("focus_ad");
  key(KeyEscape);
  h.step();
  EXPECT_FALSE(shownNow("AdInterstitial"));
  h.stepSeconds(1);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_EQ(ScoreHandler::instance->score, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FocusWalk, test::kWalkSizes, test::walkSizeName);

}  // namespace
}  // namespace tamrix
