// The vibration switch of the settings window: a line clear sends a haptic pulse while it
// is on and none while it is off; the switch is stored, so it holds across a restart of
// the application, and the window's icon shows it each time it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_bot.h"
#include "audio/vibration.h"
#include "board/grid.h"
#include "board/grid_piece_configuration.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/settings_window.h"
#include "session/stored_keys.h"
#include "support/game_scene.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

class VibrationSwitch : public ::testing::Test, protected test::RestartedApplication {
 protected:
  SettingsWindow& settings() { return *h->find<SettingsWindow>(/*includeInactive=*/true); }
  const SpritePtr& icon() { return dynamic_cast<Image*>(settings().vibrationButton->targetGraphic.get())->sprite; }
  void openSettings() {
    ASSERT_TRUE(test::click(*h, "SettingsButton"));
    h->stepSeconds(0.3);
  }
  // A game (from the menu, or the saved one the start continued) whose top row lacks one
  // cell, three single squares on offer, one of them dragged into the gap. Returns the
  // pulses the move sent.
  int pulsesOfALineClear() {
    if (h->findObject("MainMenuGUI")) {
      EXPECT_TRUE(test::click(*h, "PlayButton"));
    }
    h->stepSeconds(0.5);
    std::vector<GridPieceConfiguration> cells(100, GridPieceConfiguration("0,null"));
    for (int c = 0; c < 9; ++c) cells[static_cast<std::size_t>(c)] = GridPieceConfiguration("1,Dot1");
    EXPECT_EQ(Grid::instance->SetGridByConfiguration(cells), GridRestoreResult::restored);
    EXPECT_EQ(TetrimoSpawner::instance->SetSpawnedTetrimosByConfiguration({"Dot1", "Dot1", "Dot1"}),
              OfferRestoreResult::restored);
    const int before = Haptics::pulseCount();
    const int scoreBefore = ScoreHandler::instance->score;
    const DemoBot::Move m = DemoBot::chooseMove();
    EXPECT_TRUE(m.piece);
    if (!m.piece) return -1;
    const Vec2 from = m.piece->originalSpawnPos.xy();
    const Vec2 to{m.origin.x, m.origin.y - m.piece->liftAboveFinger()};
    h->touch(3).began(from);
    h->step();
    for (int i = 1; i <= 8; ++i) {
      h->touch(3).moved(from + (to - from) * (static_cast<float>(i) / 8));
      h->step();
    }
    h->touch(3).ended(to);
    h->step();
    EXPECT_EQ(ScoreHandler::instance->score, scoreBefore + 1 + 10) << "one square and one line";
    return Haptics::pulseCount() - before;
  }
  void goHome() {
    ASSERT_TRUE(test::click(*h, "PauseButton"));
    ASSERT_TRUE(test::click(*h, "HomeButton"));
    h->step();
  }
};

TEST_F(VibrationSwitch, OnByDefaultAndALineClearPulses) {
  startApplication();
  EXPECT_TRUE(Vibration::enabled());
  openSettings();
  EXPECT_EQ(icon(), settings().vibrationON);
  ASSERT_TRUE(test::click(*h, "CloseButton"));
  h->stepSeconds(0.3);
  EXPECT_EQ(pulsesOfALineClear(), 1);
  EXPECT_GT(Haptics::lastPulse().strength, 0);
  EXPECT_EQ(Haptics::lastPulse().milliseconds, Vibration::kLineClearMilliseconds);
}

TEST_F(VibrationSwitch, OffHoldsAcrossARestartAndSilencesEveryPulse) {
  startApplication();
  openSettings();
  ASSERT_TRUE(test::click(*h, "VibrationButton"));
  EXPECT_FALSE(Vibration::enabled());
  EXPECT_EQ(icon(), settings().vibrationOFF);
  EXPECT_EQ(h->settings().get(StoredKeys::kVibration, -1), 0);

  startApplication();
  EXPECT_FALSE(Vibration::enabled());
  EXPECT_EQ(pulsesOfALineClear(), 0);
  Vibration::pulse(1, 100);  // no caller gets past the switch
  EXPECT_EQ(Haptics::pulseCount(), 0);

  goHome();
  openSettings();
  EXPECT_EQ(icon(), settings().vibrationOFF);
  ASSERT_TRUE(test::click(*h, "VibrationButton"));
  EXPECT_EQ(icon(), settings().vibrationON);
  ASSERT_TRUE(test::click(*h, "CloseButton"));
  h->stepSeconds(0.3);
  startApplication();
  EXPECT_TRUE(Vibration::enabled());
  EXPECT_EQ(pulsesOfALineClear(), 1);
}

}  // namespace
}  // namespace tamrix
