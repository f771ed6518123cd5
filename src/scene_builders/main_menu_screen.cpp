// The main menu: the logo in the block skin, the best score, the counters, play, the daily
// and the round buttons.
#include "board/block_sprites.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/daily_screen.h"
#include "scene_builders/game_screen_parts.h"
#include "scene_builders/service_screens.h"
#include "screens/daily_gui.h"
#include "screens/gui_manager.h"
#include "screens/highscore_text.h"
#include "screens/main_menu_gui.h"
#include "screens/settings_window.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

namespace {

// Main menu.
constexpr Vec2 kLogoAt{360, 940};
constexpr Vec2 kLogoSize{540, 306};
// The logo's four blocks, drawn in the block skin over the wordmark: centres from the
// logo's centre and their side, at the logo's scale (its art is 600 x 340 units).
struct LogoBlock {
  Vec2 offset;
  const char* sprite;
};
constexpr float kLogoBlockSide = 61;
constexpr LogoBlock kLogoBlocks[] = {{{-67, 41}, "block_orange"},
                                     {{0, 41}, "block_skyblue"},
                                     {{0, 108}, "block_green"},
                                     {{67, 108}, "block_yellow"}};
constexpr Vec2 kBestBadgeAt{360, 700};
constexpr Vec2 kGamesPlayedAt{360, 610};
constexpr Vec2 kPlayAt{360, 462};
constexpr Vec2 kDailyAt{360, 345};
// The coins at the top right, as in the shop, and the next skin's price under them.
constexpr Vec2 kMenuCoinsAt{600, 1196};
constexpr Vec2 kMenuNextSkinAt{580, 1130};
constexpr Vec2 kMenuShopAt{180, 215};
constexpr Vec2 kMenuLeaderboardAt{360, 215};
constexpr Vec2 kMenuSettingsAt{540, 215};
// Side by side (offsets from the centre of the 1600 x 900 landscape reference): the logo
// and the counters left, play and the round buttons right, all clear of the ad banner's
// strip along the bottom edge (up to y -310).
constexpr float kMenuLeftX = -360, kMenuRightX = 360;
constexpr Vec2 kWideLogoAt{kMenuLeftX, 120};
constexpr Vec2 kWideBestBadgeAt{kMenuLeftX, -120};
constexpr Vec2 kWideGamesPlayedAt{kMenuLeftX, -215};
constexpr Vec2 kWidePlayAt{kMenuRightX, 70};
constexpr Vec2 kWideDailyAt{kMenuRightX, -45};
constexpr float kWideMenuRowY = -185;
constexpr float kWideMenuRowPitch = 180;
constexpr Vec2 kWideMenuCoinsAt{680, 375};
constexpr Vec2 kWideMenuNextSkinAt{660, 310};

// Its counter appends the number.
constexpr const char* kGamesPlayedCaption = "Games played: ";

}  // namespace

MainMenuGUI& buildMainMenu(Scene& scene, SettingsWindow& settings, DailyGUI& daily) {
  SceneObject& root = screen(scene, "MainMenuGUI", DrawOrder::kMainMenu);
  image(stretched(root, "Background").sceneObject(), "", kBackground);
  SceneObject& logoObject = widget(root, "Logo", fromCentre(kLogoAt), kLogoSize).sceneObject();
  auto& logo = image(logoObject, "logo_wordmark");
  logo.preserveAspect = true;
  logo.raycastTarget = false;
  for (const LogoBlock& b : kLogoBlocks) {
    auto& block =
        widget(logoObject, "LogoBlock", b.offset, {kLogoBlockSide, kLogoBlockSide}).sceneObject().addComponent<Image>();
    block.sprite = loadBoardSprite(b.sprite);
    block.raycastTarget = false;
  }
  sideBySide(scene, *logoObject.getComponent<RectTransform>(), kWideLogoAt);

  MainMenuGUI& menu = root.addComponent<MainMenuGUI>();
  SceneObject& badge = widget(root, "BestScoreBadge", fromCentre(kBestBadgeAt), kBestBadgeSize).sceneObject();
  image(badge, "best_score_badge").raycastTarget = false;
  menu.highscoreText = &label(badge, "HighscoreText", {0, 4}, {300, 84}, kBestCaption, kLabelSize, kDarkText, true);
  menu.gamesPlayedText = &label(root, "GamesPlayedText", fromCentre(kGamesPlayedAt), {600, 48}, kGamesPlayedCaption,
                                kCaptionSize, kMutedText);
  sideBySide(scene, *badge.getComponent<RectTransform>(), kWideBestBadgeAt);
  sideBySide(scene, *menu.gamesPlayedText, kWideGamesPlayedAt);
  RectTransform& coinsRect = widget(root, "MenuCoins", fromCentre(kMenuCoinsAt), {200, 64});
  sideBySide(scene, coinsRect, kWideMenuCoinsAt);
  image(widget(coinsRect.sceneObject(), "Coin", {-60, 0}, {56, 56}).sceneObject(), "coin").raycastTarget = false;
  menu.coinsText = &label(coinsRect.sceneObject(), "MenuCoinsText", {24, 0}, {120, 56}, "0", kLabelSize, kAccent, true);
  menu.nextSkinText = &label(root, "NextSkinText", fromCentre(kMenuNextSkinAt), {260, 40}, "", kCaptionSize,
                             kMutedText);
  sideBySide(scene, *menu.nextSkinText, kWideMenuNextSkinAt);

  Button& play = pillButton(root, "PlayButton", fromCentre(kPlayAt), "pill_button_green", "icon_play",
                            MainMenuGUI::kPlayLabel, kWhite, call(menu, &MainMenuGUI::OnPlayButtonClick));
  menu.playButtonText = play.sceneObject().getComponentInChildren<Text>(true);
  buildDailyButton(scene, root, daily, kDailyAt, kWideDailyAt);
  Button& shop = roundButton(root, "ShopButton", fromCentre(kMenuShopAt), kRoundButton, "icon_shop",
                             call(menu, &MainMenuGUI::OnShopButtonClick));
  // The menu's own settings handler does nothing; the window opens beside it.
  Button& settingsButton = roundButton(root, "SettingsButton", fromCentre(kMenuSettingsAt), kRoundButton,
                                       "icon_settings", call(menu, &MainMenuGUI::OnSettingsButtonClick));
  settingsButton.onClick.addListener(call(static_cast<GUIWindow&>(settings), &GUIWindow::OnOpenButtonClick));
  Button& leaderboard = leaderboardButton(root, fromCentre(kMenuLeaderboardAt), kRoundButton);
  sideBySide(scene, play, kWidePlayAt);
  sideBySide(scene, shop, {kMenuRightX - kWideMenuRowPitch, kWideMenuRowY});
  sideBySide(scene, leaderboard, {kMenuRightX, kWideMenuRowY});
  sideBySide(scene, settingsButton, {kMenuRightX + kWideMenuRowPitch, kWideMenuRowY});
  return menu;
}

}  // namespace tamrix
