// The accessibility window of the settings window: each switch says its state in words,
// flips its stored option at a tap, and shows the stored state again after a restart of the
// application; the text size goes round its three sizes.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.h"
#include "screens/accessibility_window.h"
#include "support/game_scene.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

class AccessibilityOptions : public ::testing::Test, protected test::RestartedApplication {
 protected:
  void openWindow() {
    ASSERT_TRUE(test::click(*h, "SettingsButton"));
    h->stepSeconds(0.3);
    ASSERT_TRUE(test::click(*h, "AccessibilityButton"));
    h->stepSeconds(0.3);
    ASSERT_NE(h->findObject("AccessibilityWindow"), nullptr);
  }
  // The words on a switch.
  std::string stateOf(const std::string& button) {
    SceneObject* o = h->findObject(button);
    const Text* t = o ? o->getComponentInChildren<Text>() : nullptr;
    return t ? t->text : "(no switch " + button + ")";
  }
};

struct SwitchCase {
  const char* button;
  const char* key;
  bool onByDefault;
};

TEST_F(AccessibilityOptions, EachSwitchIsStoredAndShownAgainAfterARestart) {
  const SwitchCase cases[] = {
      {"ReduceMotionButton", "REDUCE_MOTION", false}, {"MusicButton", "MUSIC_ON", true},
      {"EffectsButton", "EFFECTS_ON", true},          {"TapToPlaceButton", "TAP_TO_PLACE", false},
      {"LeftHandedButton", "LEFT_HANDED", false},     {"BoardColoursButton", "BOARD_COLOURS", false},
  };
  const auto words = [](bool on) { return std::string(on ? "On" : "Off"); };
  startApplication(2);
  openWindow();
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(stateOf(c.button), words(c.onByDefault));
    EXPECT_FALSE(h->settings().has(c.key)) << "nothing stored before the player chooses";
    ASSERT_TRUE(test::click(*h, c.button));
    EXPECT_EQ(stateOf(c.button), words(!c.onByDefault));
    EXPECT_EQ(h->settings().get(c.key, -1), c.onByDefault ? 0 : 1);
  }

  startApplication(2);
  openWindow();
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(stateOf(c.button), words(!c.onByDefault));
    ASSERT_TRUE(test::click(*h, c.button));
    EXPECT_EQ(stateOf(c.button), words(c.onByDefault));
  }
}

TEST_F(AccessibilityOptions, TextSizeGoesRoundItsThreeSizesAndIsKept) {
  startApplication(2);
  openWindow();
  EXPECT_EQ(stateOf("TextSizeButton"), "100%");
  for (const int percent : {125, 150}) {
    ASSERT_TRUE(test::click(*h, "TextSizeButton"));
    EXPECT_EQ(stateOf("TextSizeButton"), std::to_string(percent) + "%");
    EXPECT_EQ(h->settings().get("TEXT_SIZE", 0), percent);
  }
  startApplication(2);
  openWindow();
  EXPECT_EQ(stateOf("TextSizeButton"), "150%");
  ASSERT_TRUE(test::click(*h, "TextSizeButton"));
  EXPECT_EQ(h->settings().get("TEXT_SIZE", 0), 100);
  // A value the game never writes reads as the normal size.
  h->settings().set("TEXT_SIZE", 140);
  ASSERT_TRUE(test::click(*h, "AccessibilityCloseButton"));
  h->stepSeconds(0.3);
  ASSERT_TRUE(test::click(*h, "AccessibilityButton"));
  h->stepSeconds(0.3);
  EXPECT_EQ(stateOf("TextSizeButton"), "100%");
}

}  // namespace
}  // namespace tamrix
