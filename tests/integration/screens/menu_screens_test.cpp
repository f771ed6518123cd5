// The main menu and the settings window as the player uses them: labels with their
// captions, play, the shop button with no shop, the settings window opening from the menu,
// its sound toggle and its icon that only its own clicks change.
#include <gtest/gtest.h>

#include "audio/sounds_manager.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/headless_popup.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screens.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "screens/main_menu_gui.h"
#include "screens/pause_gui.h"
#include "screens/settings_window.h"
#include "support/headless_engine.h"
#include "support/screens_scene.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GameState = TamrixGameManager::GameState;

// Builds the menu screens, clicks their buttons by name and compares labels, icons and visible
// objects with the shared game state. The tests go through the harness `h`, which holds the stored
// settings and runs frames, and `refs`, which points at the built screens. State set from outside,
// such as a setting or the sound flag, is followed by steps before the screen is read. Tests of
// the settings window also step 0.2 s after opening or closing it, because its final look is
// reached over several frames.
class MenuScreens : public test::ScreensTest {
 protected:
  // Both numbers are stored before the screens are built, so the labels can read "BEST 120" and
  // "Games played: 7" without a test having to step first.
  void SetUp() override {
    h.settings().set("HIGHSCORE", 120);
    h.settings().set("NUMBEROFGAMES", 7);
    buildScreens();
  }

  // Reads the sprite from the live button on each call, so a check after a click sees the new
  // icon. The button's target graphic has to be an Image, as the cast result is used directly.
  const SpritePtr& settingsIcon() const {
    return dynamic_cast<Image*>(refs.settings->soundButton->targetGraphic.get())->sprite;
  }
  // A hidden screen counts as not found in this lookup. A name that matches no object gives the
  // same false, so a renamed screen must be renamed in these tests too.
  bool active(const char* name) { return h.findObject(name) != nullptr; }
};

TEST_F(MenuScreens, LabelsAppendTheNumbersToTheirCaptions) {
  EXPECT_EQ(refs.mainMenu->highscoreText->text, "BEST 120");
  EXPECT_EQ(refs.mainMenu->gamesPlayedText->text, "Games played: 7");
  // An empty caption shows the number alone.
  refs.mainMenu->originalHighScoreText.clear();
  ScoreHandler::instance->highScore = 5;
  // The label is rebuilt during a frame, so the new score of 5 is visible only after this step.
  h.step();
  EXPECT_EQ(refs.mainMenu->highscoreText->text, "5");
}

TEST_F(MenuScreens, PlayButtonSaysContinueWhileASavedGameWaits) {
  // Held by reference, so each later check reads the current text of the same label and not a
  // copy.
  const Text& label = *refs.mainMenu->playButtonText;
  EXPECT_EQ(label.text, "Play");
  ASSERT_TRUE(test::click(h, "PlayButton"));  // the game start marks its saved game
  GUIManager::instance->ShowMainMenuGUI();
  h.step();
  EXPECT_EQ(label.text, "Continue");
  // Clearing this one setting is enough to bring "Play" back on the next frame, with no need to
  // show the menu again.
  h.settings().set("LOAD_GAME_STATE", 0);  // ended, or abandoned
  h.step();
  EXPECT_EQ(label.text, "Play");
}

TEST_F(MenuScreens, StartsOnTheMenuWithEveryOtherScreenHidden) {
  EXPECT_TRUE(active("MainMenuGUI"));
  for (const char* hidden :
       {"InGameGUI", "PauseGUI", "SettingsWindow", "GameOverPopUp", "GameOverGUI", "OneMoreChanceGUI"})
    EXPECT_FALSE(active(hidden)) << hidden;
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::menu);
}

TEST_F(MenuScreens, PlayHidesTheMenuAndShowsTheGame) {
  ASSERT_TRUE(test::click(h, "PlayButton"));
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::game);
  EXPECT_FALSE(active("MainMenuGUI"));
  EXPECT_TRUE(active("InGameGUI"));
  // Seven games were stored in SetUp, and starting this one makes eight.
  EXPECT_EQ(ScoreHandler::instance->numberOfGames, 8);
}

TEST_F(MenuScreens, ShopButtonWithoutAShopKeepsTheMenu) {
  ASSERT_TRUE(test::click(h, "ShopButton"));
  EXPECT_TRUE(active("MainMenuGUI"));
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::menu);
}

TEST_F(MenuScreens, ShowingTheMenuSetsTheMenuState) {
  // Leaves the menu state first; otherwise the state check below would hold even if showing the
  // menu set nothing.
  ASSERT_TRUE(test::click(h, "PlayButton"));
  GUIManager::instance->ShowMainMenuGUI();
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::menu);
  EXPECT_TRUE(active("MainMenuGUI"));
}

TEST_F(MenuScreens, SettingsButtonOpensTheWindowAndItsCloseButtonClosesIt) {
  ASSERT_TRUE(test::click(h, "SettingsButton"));
  EXPECT_TRUE(refs.settings->isOpen());
  // The window counts as open at once, but full scale and an opaque overlay are only expected
  // after this wait.
  h.stepSeconds(0.2);
  EXPECT_EQ(refs.settings->window->localScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(refs.settings->backgroundOverlay->alpha, 1);
  EXPECT_TRUE(active("MainMenuGUI"));  // the window opens over the menu

  ASSERT_TRUE(test::click(h, "CloseButton"));
  // Closing takes time too, so the window is looked up only after the same wait.
  h.stepSeconds(0.2);
  EXPECT_FALSE(active("SettingsWindow"));
  EXPECT_TRUE(active("MainMenuGUI"));
  EXPECT_EQ(TamrixGameManager::instance->gameState, GameState::menu);
}

TEST_F(MenuScreens, SettingsSoundButtonTogglesSoundAndItsIcon) {
  ASSERT_TRUE(test::click(h, "SettingsButton"));
  h.stepSeconds(0.2);
  // Relies on sound being on at the start: the first click must give off, the second on again.
  ASSERT_TRUE(test::click(h, "SoundButton"));
  EXPECT_FALSE(SoundsManager::audioEnabled);
  EXPECT_EQ(settingsIcon(), refs.settings->musicOFF);
  ASSERT_TRUE(test::click(h, "SoundButton"));
  EXPECT_TRUE(SoundsManager::audioEnabled);
  EXPECT_EQ(settingsIcon(), refs.settings->musicON);
}

TEST_F(MenuScreens, SettingsIconChangesOnlyOnItsOwnClick) {
  ASSERT_TRUE(test::click(h, "SettingsButton"));
  h.stepSeconds(0.2);
  SoundsManager::audioEnabled = false;  // switched off elsewhere
  // Three frames pass with the flag off and the icon stays at musicON, so the open window does not
  // follow the flag. The pause screen's icon does.
  h.step(3);
  EXPECT_EQ(settingsIcon(), refs.settings->musicON);
  // The click flips the flag, not the picture: false becomes true, and the icon is then set to
  // match. Flipping the picture instead would show musicOFF here.
  ASSERT_TRUE(test::click(h, "SoundButton"));  // off becomes on
  EXPECT_TRUE(SoundsManager::audioEnabled);
  EXPECT_EQ(settingsIcon(), refs.settings->musicON);
}

// Muted in the pause screen, then home and settings: the icon shows sound off, and the
// first click turns sound on.
TEST_F(MenuScreens, SettingsIconShowsTheSoundStateEachTimeTheWindowOpens) {
  for (const bool enabled : {false, true, false}) {
    // The flag is set while the window is closed, so opening has to pick it up. With false, the
    // window opens on musicOFF, and the click gives true and musicON.
    SoundsManager::audioEnabled = enabled;
    ASSERT_TRUE(test::click(h, "SettingsButton"));
    h.stepSeconds(0.2);
    EXPECT_EQ(settingsIcon(), enabled ? refs.settings->musicON : refs.settings->musicOFF) << enabled;
    ASSERT_TRUE(test::click(h, "SoundButton"));
    EXPECT_EQ(SoundsManager::audioEnabled, !enabled);
    EXPECT_EQ(settingsIcon(), enabled ? refs.settings->musicOFF : refs.settings->musicON) << enabled;
    ASSERT_TRUE(test::click(h, "CloseButton"));
    h.stepSeconds(0.2);
    // The next pass clicks the menu's settings button again, so the window must really be gone
    // first.
    ASSERT_FALSE(active("SettingsWindow"));
  }
}

TEST_F(MenuScreens, SettingsLinksOpenTheirAddresses) {
  RecordingUrlOpener& opener = installRecordingUrlOpener();
  ASSERT_TRUE(test::click(h, "SettingsButton"));
  h.stepSeconds(0.2);
  // The click order fixes the order of the recorded addresses, which the indexed checks below
  // depend on.
  for (const char* link : {"EmailButton", "FacebookButton", "TwitterButton"}) ASSERT_TRUE(test::click(h, link)) << link;
  ASSERT_EQ(opener.opened().size(), 3u);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the address begins with this prefix.
  EXPECT_EQ(opener.opened()[0].rfind("mailto:", 0), 0u);
  EXPECT_EQ(opener.opened()[1].rfind("https://", 0), 0u);
  EXPECT_EQ(opener.opened()[2].rfind("https://", 0), 0u);
}

// Contact on a machine where nothing takes a mail address: the address is shown instead,
// once the opener has said so; an address that opens shows nothing more.
TEST_F(MenuScreens, ContactShowsTheAddressWhenNoProgramOpensIt) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    // The opener and the popup are installed anew in each pass, so the counts below cover one
    // click and not the pass before.
    RecordingUrlOpener& opener = installRecordingUrlOpener();
    HeadlessPopup& popup = installHeadlessPopup();
    opener.setFails(fails);
    ASSERT_TRUE(test::click(h, "SettingsButton"));
    h.stepSeconds(0.2);
    ASSERT_TRUE(test::click(h, "EmailButton"));
    // The popup waits for the opener's answer, so frames must run before either outcome is
    // checked.
    h.step(2);
    ASSERT_EQ(opener.opened().size(), 1u);
    // Drops the seven characters of "mailto:", leaving the bare address that the message has to
    // contain.
    const std::string address = opener.opened()[0].substr(std::string("mailto:").size());
    if (!fails) {
      EXPECT_TRUE(popup.shown().empty());
    } else {
      ASSERT_EQ(popup.shown().size(), 1u);
      EXPECT_EQ(popup.shown()[0].title, "Contact");
      EXPECT_NE(popup.shown()[0].message.find(address), std::string::npos) << popup.shown()[0].message;
    }
    ASSERT_TRUE(test::click(h, "CloseButton"));
    h.stepSeconds(0.2);
  }
}

}  // namespace
}  // namespace tamrix
