#pragma once
// What the game scene's screen builders share. One file a screen:
//   main_menu_screen.cpp         the main menu
//   in_game_screen.cpp           the in-game display, its best-score popup and the banner
//   pause_screen.cpp             the pause screen
//   question_screen.cpp          the question popup
//   settings_screen.cpp          the settings window
//   game_over_pop_up_screen.cpp  the game-over popup
//   game_over_screen.cpp         the fuller game-over screen
//   one_more_chance_screen.cpp   the one-more-chance screen
//   how_to_play_screen.cpp       the how-to-play screen
//   shop_screen.cpp              the shop screen
//   game_screens.cpp             buildGameScreens: all of them, the GUIManager, the hooks
// Laid out on the 720 x 1280 portrait reference (canvas units, y up) with the screen kit.
// For those files only.
#include "platform/render/sprite.h"
#include "scene_builders/game_screens.h"
#include "scene_builders/screen_kit.h"

namespace tamrix {

class DailyGUI;
class GUIManager;
class ShopGUI;

MainMenuGUI& buildMainMenu(Scene& scene, SettingsWindow& settings, DailyGUI& daily);
InGameGUI& buildInGame(Scene& scene, GameScreensRefs& out);
PauseGUI& buildPause(Scene& scene, GameScreensRefs& out);
QuestionPopUp& buildQuestionPopUp(Scene& scene);
SettingsWindow& buildSettings(Scene& scene);
GameOverPopUp& buildGameOverPopUp(Scene& scene);
GameOverGUI& buildGameOverGUI(Scene& scene);
OneMoreChanceGUI& buildOneMoreChance(Scene& scene);
TutorialGUI& buildTutorialGUI(Scene& scene);
ShopGUI& buildShopScreen(Scene& scene, GUIManager& manager);

namespace game_screen_parts {

using namespace screen_kit;

// The top bar over the board (the in-game display's, the shop's): pause, or back, at the
// left; side by side it spans the whole width.
constexpr float kTopBarY = 1196;
constexpr float kPauseX = 76;
constexpr float kWideTopBarY = 375;
constexpr float kWidePauseX = -720;
constexpr float kWideRefreshX = 720;
// Windows (pause, settings, the question, the game-over popup, how to play): the panel art
// is 600 x 720.
constexpr Vec2 kPanelSize{600, 720};
constexpr Vec2 kPanelAt{360, 660};
constexpr Vec2 kBestBadgeSize{420, 140};
constexpr float kBannerFadeIn = 0.35f;  // the no-more-moves banner and the game-over popup
// Its counter appends the number.
constexpr const char* kBestCaption = "BEST ";

// The Home and Sound round buttons with their captions, side by side at height y, as the
// pause and how-to-play windows have them. The sound button's icon follows the setting.
template <typename Gui>
void homeAndSound(SceneObject& body, float y, Gui& gui, void (Gui::*onHome)(), void (Gui::*onSound)()) {
  roundButton(body, "HomeButton", {-100, y}, kRoundButton, "icon_home", call(gui, onHome));
  gui.soundButton = &roundButton(body, "SoundButton", {100, y}, kRoundButton, "icon_sound_on", call(gui, onSound));
  label(body, "HomeCaption", {-100, y - 95}, {200, 40}, "Home", kCaptionSize, kMutedText);
  label(body, "SoundCaption", {100, y - 95}, {200, 40}, "Sound", kCaptionSize, kMutedText);
  gui.soundEnabledImage = uiSprite("icon_sound_on");
  gui.soundDisabledImage = uiSprite("icon_sound_off");
}

}  // namespace game_screen_parts
}  // namespace tamrix
