// The game scene's screens, laid out on the 720 x 1280 portrait reference (canvas units,
// y up), with the screen kit. Sections: layout · one builder per screen ·
// buildGameScreens (the GUIManager and its references).
#include "scenes/game_screens.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/button_sound_player.h"
#include "board/block_sprites.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/accessibility_screen.h"
#include "scenes/daily_screen.h"
#include "scenes/new_best_setup.h"
#include "scenes/screen_arrangement.h"
#include "scenes/screen_kit.h"
#include "scenes/service_screens.h"
#include "screens/accessibility_window.h"
#include "screens/daily_gui.h"
#include "screens/email_button.h"
#include "screens/facebook_button.h"
#include "screens/game_over_gui.h"
#include "screens/game_over_pop_up.h"
#include "screens/new_best_celebration.h"
#include "screens/gui_manager.h"
#include "screens/highscore_popup.h"
#include "screens/highscore_text.h"
#include "screens/home_button.h"
#include "screens/in_game_gui.h"
#include "screens/main_menu_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "screens/one_more_chance_gui.h"
#include "screens/pause_gui.h"
#include "screens/question_pop_up.h"
#include "screens/restart_button.h"
#include "screens/review_button.h"
#include "screens/score_text.h"
#include "screens/settings_window.h"
#include "screens/share_button.h"
#include "screens/tutorial_button_hint.h"
#include "screens/twitter_button.h"
#include "session/draw_order.h"
#include "shop/shop_camera.h"
#include "shop/shop_gui.h"
#include "shop/shop_handler.h"
#include "tutorial/tutorial_gui.h"

namespace tamrix {
namespace {

// --- layout -------------------------------------------------------------------------------

// In-game display: a top bar above the board (the board spans y 403..973).
constexpr float kTopBarY = 1196;
constexpr float kPauseX = 76;
constexpr float kTutorialX = 532;
constexpr float kRefreshX = 644;
constexpr Vec2 kBestLabel{360, 1240};
constexpr Vec2 kScoreLabel{360, 1176};
constexpr Vec2 kHighscorePopupAt{360, 1060};
constexpr Vec2 kHighscorePopupSize{400, 120};
constexpr float kBannerHeight = 200;
constexpr float kBannerFadeIn = 0.35f;
// The banner dims the board with the screens' own dark overlay colour, lighter than a
// window's, so the board stays readable under it.
constexpr float kBannerOverlayAlpha = 0.6f;
constexpr float kScoreIncrementDelay = 0.02f;
// Side by side the top bar spans the whole width: pause at the left edge, the score over
// the board's centre (x -108 with the camera of the game scene), the others at the right.
constexpr float kWideTopBarY = 375;
constexpr float kWidePauseX = -720;
constexpr float kWideTutorialX = 600;
constexpr float kWideRefreshX = 720;
constexpr Vec2 kWideBestLabel{-430, 375};
constexpr Vec2 kWideScoreLabel{-108, 372};
constexpr Vec2 kWideHighscorePopupAt{-108, 220};
// Mirrored for a left-handed player the board's centre is at x +108.
constexpr Vec2 mirroredX(Vec2 p) { return {-p.x, p.y}; }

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
constexpr Vec2 kBestBadgeSize{420, 140};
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

// The game-over popup's "Hold: see board": above the popup's panel, over the in-game top
// bar, so it hides none of the pieces and the ad banner strip along the bottom edge does
// not hide it; side by side, right of the panel.
constexpr Vec2 kReviewAt{360, 1090};
constexpr Vec2 kWideReviewAt{560, 0};
// The share note has the panel's last line to itself, under the round buttons; the path
// it names is long, so it wraps onto a second line there.
constexpr Vec2 kShareNoteAt{0, -312};
constexpr Vec2 kShareNoteSize{560, 70};

// Windows (pause, settings, game-over popup): the panel art is 600 x 720.
constexpr Vec2 kPanelSize{600, 720};
constexpr Vec2 kPanelAt{360, 660};
// The game-over popup's title, where a new best's banner stands instead.
constexpr Vec2 kResultTitleAt{0, 285};
constexpr Vec2 kDailyResultAt{0, -52};
constexpr Vec2 kDailyResultSize{560, 36};

// The addresses the settings window's contact and social buttons open.
constexpr const char* kContactEmail = "hello@tamrix.example";
constexpr const char* kFacebookPage = "https://www.facebook.com/tamrixgame";
constexpr const char* kTwitterPage = "https://twitter.com/tamrixgame";

// Captions (the counters append their numbers directly).
constexpr const char* kBestCaption = "BEST ";
constexpr const char* kGamesPlayedCaption = "Games played: ";

using namespace screen_kit;

// --- screens ----------------------------------------------------------------------------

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


MainMenuGUI& buildMainMenu(Scene& scene, SettingsWindow& settings, DailyGUI& daily) {
  SceneObject& root = screen(scene, "MainMenuGUI", DrawOrder::kMainMenu);
  image(stretched(root, "Background").sceneObject(), "", kBackground);
  SceneObject& logoObject = widget(root, "Logo", fromCentre(kLogoAt), kLogoSize).sceneObject();
  auto& logo = image(logoObject, "logo_wordmark");
  logo.preserveAspect = true;
  logo.raycastTarget = false;
  for (const LogoBlock& b : kLogoBlocks) {
    auto& block = widget(logoObject, "LogoBlock", b.offset, {kLogoBlockSide, kLogoBlockSide}).sceneObject().addComponent<Image>();
    block.sprite = loadBoardSprite(b.sprite);
    block.raycastTarget = false;
  }
  sideBySide(scene, *logoObject.getComponent<RectTransform>(), kWideLogoAt);

  MainMenuGUI& menu = root.addComponent<MainMenuGUI>();
  SceneObject& badge = widget(root, "BestScoreBadge", fromCentre(kBestBadgeAt), kBestBadgeSize).sceneObject();
  image(badge, "best_score_badge").raycastTarget = false;
  menu.highscoreText = &label(badge, "HighscoreText", {0, 4}, {300, 84}, kBestCaption, kLabelSize, kDarkText, true);
  menu.gamesPlayedText =
      &label(root, "GamesPlayedText", fromCentre(kGamesPlayedAt), {600, 48}, kGamesPlayedCaption, kCaptionSize,
             kMutedText);
  sideBySide(scene, *badge.getComponent<RectTransform>(), kWideBestBadgeAt);
  sideBySide(scene, *menu.gamesPlayedText, kWideGamesPlayedAt);
  RectTransform& coinsRect = widget(root, "MenuCoins", fromCentre(kMenuCoinsAt), {200, 64});
  sideBySide(scene, coinsRect, kWideMenuCoinsAt);
  image(widget(coinsRect.sceneObject(), "Coin", {-60, 0}, {56, 56}).sceneObject(), "coin").raycastTarget = false;
  menu.coinsText = &label(coinsRect.sceneObject(), "MenuCoinsText", {24, 0}, {120, 56}, "0", kLabelSize, kAccent, true);
  menu.nextSkinText =
      &label(root, "NextSkinText", fromCentre(kMenuNextSkinAt), {260, 40}, "", kCaptionSize, kMutedText);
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

NoMoreMovesPopUp& buildNoMoreMovesBanner(SceneObject& parent) {
  RectTransform& rt = stretched(parent, "NoMoreMovesPopUp");
  NoMoreMovesPopUp& banner = rt.sceneObject().addComponent<NoMoreMovesPopUp>();
  banner.fadeInDuration = kBannerFadeIn;
  banner.backgroundOverlay = &overlay(rt.sceneObject(), 0);
  banner.backgroundOverlay->sceneObject().getComponent<Image>()->color = {kOverlayColor.r, kOverlayColor.g,
                                                                          kOverlayColor.b, kBannerOverlayAlpha};
  RectTransform& strip = widget(rt.sceneObject(), "NoMoreMovesText", {NoMoreMovesPopUp::kSlideOffset, 0},
                                {kReference.x, kBannerHeight});
  image(strip.sceneObject(), "banner_no_more_moves").raycastTarget = false;
  label(strip.sceneObject(), "Label", {0, 0}, {kReference.x, kBannerHeight}, "No more moves", kTitleSize, kTextColor,
        true);
  banner.noMoreMovesTextRect = &strip;
  rt.sceneObject().setActive(false);
  return banner;
}

HighscorePopup& buildHighscorePopup(SceneObject& parent) {
  SceneObject& o = widget(parent, "HighscorePopup", fromCentre(kHighscorePopupAt), kHighscorePopupSize).sceneObject();
  image(o, "panel_small").raycastTarget = false;
  auto& star = image(widget(o, "Star", {-kHighscorePopupSize.x * 0.5f + 60, 0}, {96, 96}).sceneObject(), "best_star");
  star.raycastTarget = false;
  label(o, "Label", {40, 0}, {280, 80}, "New best!", kLabelSize + 4, kAccent, true);
  HighscorePopup& popup = o.addComponent<HighscorePopup>();
  o.setActive(false);
  return popup;
}

InGameGUI& buildInGame(Scene& scene, GameScreensRefs& out) {
  SceneObject& root = screen(scene, "InGameGUI", DrawOrder::kInGame);
  // Without a camera in the scene the display stays an overlay.
  Canvas& canvas = *root.getComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = scene.findComponent<Camera>(true);
  InGameGUI& display = root.addComponent<InGameGUI>();

  out.pauseButton = &roundButton(root, "PauseButton", fromCentre({kPauseX, kTopBarY}), kSmallRoundButton,
                                 "icon_pause", call(display, &InGameGUI::OnPauseButtonClick));
  sideBySide(scene, *out.pauseButton.get(), {kWidePauseX, kWideTopBarY});
  Button& tutorial = roundButton(root, "TutorialButton", fromCentre({kTutorialX, kTopBarY}), kSmallRoundButton,
                                 "icon_tutorial", call(display, &InGameGUI::OnTutorialButtonClick));
  // A new player's first game points at it.
  attach(tutorial, &TutorialButtonHint::OnPressed);
  sideBySide(scene, tutorial, {kWideTutorialX, kWideTopBarY});
  sideBySide(scene,
             roundButton(root, "RefreshButton", fromCentre({kRefreshX, kTopBarY}), kSmallRoundButton, "icon_restart",
                         call(display, &InGameGUI::OnRefreshButtonClick)),
             {kWideRefreshX, kWideTopBarY});

  Text& best = label(root, "HighscoreText", fromCentre(kBestLabel), {300, 40}, kBestCaption, kCaptionSize, kAccent,
                     true);
  best.sceneObject().addComponent<HighscoreText>();
  Text& score = label(root, "ScoreText", fromCentre(kScoreLabel), {300, 80}, "", kScoreSize, kTextColor, true);
  ScoreText& counter = score.sceneObject().addComponent<ScoreText>();
  counter.incrementDelay = kScoreIncrementDelay;
  sideBySide(scene, best, kWideBestLabel);
  sideBySide(scene, *score.sceneObject().getComponent<RectTransform>(), kWideScoreLabel, mirroredX(kWideScoreLabel));

  out.highscorePopup = &buildHighscorePopup(root);
  sideBySide(scene, *out.highscorePopup->sceneObject().getComponent<RectTransform>(), kWideHighscorePopupAt,
             mirroredX(kWideHighscorePopupAt));
  out.noMoreMoves = &buildNoMoreMovesBanner(root);
  out.scoreText = &counter;
  // Shown by the first game start; the main menu covers the board until then.
  root.setActive(false);
  return display;
}

PauseGUI& buildPause(Scene& scene, GameScreensRefs& out) {
  SceneObject& root = screen(scene, "PauseGUI", DrawOrder::kPause);
  overlay(root, 1);
  PauseGUI& pause = root.addComponent<PauseGUI>();
  SceneObject& body = panel(root, "Panel", kPanelAt, kPanelSize);
  label(body, "Title", {0, 250}, {500, 70}, "Paused", kTitleSize, kTextColor, true);
  out.resumeButton = &pillButton(body, "ResumeButton", {0, 60}, "pill_button_green", "icon_play", "Resume", kWhite,
                                 call(pause, &PauseGUI::OnCloseButtonClick));
  out.resumeButton->cancel = true;
  homeAndSound(body, -130, pause, &PauseGUI::onHomeButtonClick, &PauseGUI::OnSoundButtonClick);
  root.setActive(false);
  return pause;
}

// Cancel above Ok: first in reading order, so no focus move lands on Ok before it.
QuestionPopUp& buildQuestionPopUp(Scene& scene) {
  SceneObject& root = screen(scene, "QuestionPopUp", DrawOrder::kQuestion);
  QuestionPopUp& popup = root.addComponent<QuestionPopUp>();
  // A tap beside the panel is Cancel; keys never reach this one (the panel covers its centre).
  button(overlay(root, 1).sceneObject(), call(popup, &QuestionPopUp::OnCancelButtonClick));
  SceneObject& body = panel(root, "Panel", kPanelAt, kPanelSize);
  popup.titleText = &label(body, "Title", {0, 200}, {500, 70}, "", kTitleSize, kTextColor, true);
  popup.questionText = &label(body, "Question", {0, 90}, {520, 100}, "", kLabelSize, kTextColor);
  popup.cancelButton = &pillButton(body, "CancelButton", {0, -70}, "pill_button_green", "", QuestionPopUp::kCancelLabel,
                                   kWhite, call(popup, &QuestionPopUp::OnCancelButtonClick));
  popup.cancelButton->cancel = true;
  pillButton(body, "OkButton", {0, -210}, "pill_button", "", QuestionPopUp::kOkLabel, kWhite,
             call(popup, &QuestionPopUp::OnOkButtonClick));
  root.setActive(false);
  return popup;
}

// A pill of half the width (two on one row of a window), its label with it.
Button& halfPill(Button& pill) {
  constexpr float kHalfPillWidth = 264;
  pill.sceneObject().getComponent<RectTransform>()->sizeDelta.x = kHalfPillWidth;
  if (Text* text = pill.sceneObject().getComponentInChildren<Text>(true))
    text->sceneObject().getComponent<RectTransform>()->sizeDelta.x = kHalfPillWidth - 40;
  return pill;
}

SettingsWindow& buildSettings(Scene& scene) {
  SceneObject& root = screen(scene, "SettingsWindow", DrawOrder::kSettings);
  SettingsWindow& window = root.addComponent<SettingsWindow>();
  window.backgroundOverlay = &overlay(root, 1);
  SceneObject& body = panel(root, "Window", kPanelAt, kPanelSize);
  window.window = body.getComponent<RectTransform>();
  label(body, "Title", {0, 280}, {440, 70}, "Settings", kTitleSize, kTextColor, true);
  roundButton(body, "CloseButton", {230, 290}, kSmallRoundButton, "icon_close",
              call(static_cast<GUIWindow&>(window), &GUIWindow::OnExitButtonClick))
      .cancel = true;

  // The two switches one under the other, each a caption and a round button.
  label(body, "SoundCaption", {-80, 175}, {260, 60}, "Sound", kLabelSize, kTextColor);
  window.soundButton = &roundButton(body, "SoundButton", {110, 175}, kRoundButton, "icon_sound_on",
                                    call(window, &SettingsWindow::OnSoundButtonClick));
  window.musicON = uiSprite("icon_sound_on");
  window.musicOFF = uiSprite("icon_sound_off");
  label(body, "VibrationCaption", {-80, 50}, {260, 60}, "Vibration", kLabelSize, kTextColor);
  window.vibrationButton = &roundButton(body, "VibrationButton", {110, 50}, kRoundButton, "icon_vibration_on",
                                        call(window, &SettingsWindow::OnVibrationButtonClick));
  window.vibrationON = uiSprite("icon_vibration_on");
  window.vibrationOFF = uiSprite("icon_vibration_off");

  // Its own window, over this one: the options do not fit beside the switches.
  AccessibilityWindow& access = buildAccessibilityWindow(scene);
  pillButton(body, "AccessibilityButton", {0, -70}, "pill_button", "", "Accessibility", kWhite,
             call(static_cast<GUIWindow&>(access), &GUIWindow::OnOpenButtonClick));
  attach(pillButton(body, "EmailButton", {0, -180}, "pill_button", "icon_mail", "Contact", kWhite, {}),
         &EmailButton::OnClick)
      .emailAddress = kContactEmail;
  // The two social links share the last row.
  attach(halfPill(pillButton(body, "FacebookButton", {-137, -290}, "pill_button", "", "Facebook", kWhite, {})),
         &FacebookButton::OnClick)
      .facebookPageUrl = kFacebookPage;
  attach(halfPill(pillButton(body, "TwitterButton", {137, -290}, "pill_button", "", "Twitter", kWhite, {})),
         &TwitterButton::OnClick)
      .twitterURL = kTwitterPage;
  root.setActive(false);
  return window;
}

GameOverPopUp& buildGameOverPopUp(Scene& scene) {
  SceneObject& root = screen(scene, "GameOverPopUp", DrawOrder::kGameOverPopUp);
  GameOverPopUp& popup = root.addComponent<GameOverPopUp>();
  // Everything but the review button: held down, it hides this to show the board.
  SceneObject& content = stretched(root, "Content").sceneObject();
  popup.backgroundOverlay = &overlay(content, 1);
  popup.fadeInDuration = kBannerFadeIn;
  SceneObject& body = panel(content, "Panel", kPanelAt, kPanelSize);
  Text& title = label(body, "Title", kResultTitleAt, {500, 70}, "Game over", kTitleSize, kTextColor, true);
  // The caption and the score each keep to their own band, also with larger text.
  label(body, "ScoreCaption", {0, 205}, {400, 40}, "SCORE", kCaptionSize, kMutedText);
  popup.scoreText = &label(body, "ScoreText", {0, 128}, {480, 104}, "0", kBigScoreSize, kTextColor, true);
  SceneObject& badge = widget(body, "BestScoreBadge", {0, 15}, kBestBadgeSize).sceneObject();
  image(badge, "best_score_badge").raycastTarget = false;
  popup.bestCaption = &label(badge, "BestCaption", {-70, 4}, {140, 84}, GameOverPopUp::kBestCaption, kLabelSize - 6,
                             kDarkText, true);
  popup.highScoreText = &label(badge, "HighScoreText", {55, 4}, {170, 84}, "0", kLabelSize, kDarkText, true);
  // A daily's tag and world rank, in the gap between the badge's ribbon and Play again.
  popup.dailyText = &label(body, "DailyResultText", kDailyResultAt, kDailyResultSize, "", kCaptionSize - 4, kSky, true);
  // The coins this game earned, beside the score caption.
  SceneObject& earned = widget(body, "CoinsEarned", {200, 200}, {150, 52}).sceneObject();
  image(widget(earned, "Coin", {-45, 0}, {44, 44}).sceneObject(), "coin").raycastTarget = false;
  popup.coinsText = &label(earned, "CoinsText", {20, 0}, {90, 48}, "+0", kLabelSize - 4, kAccent, true);
  attach(pillButton(body, "RestartButton", {0, -125}, "pill_button_green", "icon_restart", "Play again", kWhite, {}),
         &RestartButton::OnClick);
  attach(roundButton(body, "HomeButton", {-150, -235}, kSmallRoundButton, "icon_home", {}), &HomeButton::OnClick);
  // Saves the sticker of this game; the note under the buttons says where.
  Text& note = label(body, "ShareNote", kShareNoteAt, kShareNoteSize, "", kCaptionSize - 4, kMutedText);
  note.wrap = true;
  attach(roundButton(body, "ShareButton", {0, -235}, kSmallRoundButton, "icon_share", {}), &ShareButton::OnClick).note =
      &note;
  leaderboardButton(body, {150, -235}, kSmallRoundButton);
  popup.newBest = &buildNewBestCelebration(body, title.sceneObject(), kResultTitleAt);

  SceneObject& review = widget(root, "ReviewButton", fromCentre(kReviewAt), kPill).sceneObject();
  sideBySide(scene, *review.getComponent<RectTransform>(), kWideReviewAt);
  image(review, "pill_button");
  label(review, "Label", {0, 2}, {kPill.x - 30, kPill.y}, "Hold: see board", kLabelSize - 4, kWhite, true);
  review.addComponent<ReviewButton>().objectToHide = &content;
  root.setActive(false);
  return popup;
}

GameOverGUI& buildGameOverGUI(Scene& scene) {
  SceneObject& root = screen(scene, "GameOverGUI", DrawOrder::kGameOverGUI);
  image(stretched(root, "Background").sceneObject(), "", kBackground);
  GameOverGUI& gui = root.addComponent<GameOverGUI>();
  // Side by side: the score left of the board's picture, the buttons right of it.
  const auto wide = [&scene](Text& t, Vec2 at) { sideBySide(scene, t, at); };
  wide(label(root, "Title", fromCentre({360, 1200}), {500, 70}, "Game over", kTitleSize, kTextColor, true),
       {-450, 300});
  SceneObject& coins = widget(root, "Diamonds", fromCentre({360, 1125}), {180, 64}).sceneObject();
  sideBySide(scene, *coins.getComponent<RectTransform>(), {-450, 220});
  image(widget(coins, "Coin", {-60, 0}, {56, 56}).sceneObject(), "coin").raycastTarget = false;
  gui.diamondText = &label(coins, "DiamondText", {24, 0}, {110, 56}, "0", kLabelSize, kAccent, true);
  gui.scoreText = &label(root, "ScoreText", fromCentre({360, 1040}), {480, 110}, "0", kBigScoreSize, kTextColor, true);
  wide(*gui.scoreText, {-450, 120});
  wide(label(root, "BestCaption", fromCentre({320, 963}), {120, 40}, "BEST", kCaptionSize, kMutedText), {-490, 30});
  gui.highScoreText = &label(root, "HighScoreText", fromCentre({410, 963}), {140, 40}, "0", kLabelSize, kAccent, true);
  wide(*gui.highScoreText, {-400, 30});

  SceneObject& frame = panel(root, "PreviewFrame", {360, 720}, {420, 420});
  sideBySide(scene, *frame.getComponent<RectTransform>(), {0, 60});
  auto& preview = widget(frame, "ScreenshotPreview", {0, 0}, {380, 380}).sceneObject().addComponent<RawImage>();
  preview.raycastTarget = false;
  gui.screenshotPreviewImage = &preview;

  Button& rate = roundButton(root, "RateButton", fromCentre({180, 380}), kRoundButton, "icon_rate",
                             call(gui, &GameOverGUI::OnRateButtonClick));
  sideBySide(scene, rate, {260, 120});
  // The prompt: a sparkle on the rate button, gone once the player has rated.
  auto& prompt = image(widget(rate.sceneObject(), "RatePrompt", {44, 44}, {64, 64}).sceneObject(), "best_star");
  prompt.raycastTarget = false;
  gui.rateImage = &prompt;
  sideBySide(scene,
             roundButton(root, "ShopButton", fromCentre({360, 380}), kRoundButton, "icon_shop",
                         call(gui, &GameOverGUI::OnBallShopClick)),
             {440, 120});
  gui.GetCoinButton = &roundButton(root, "GetCoinButton", fromCentre({540, 380}), kRoundButton, "coin",
                                   call(gui, &GameOverGUI::OnGetCoinButtonClick));
  sideBySide(scene, *gui.GetCoinButton.get(), {620, 120});
  gui.coinText = &label(root, "CoinText", fromCentre({540, 290}), {220, 40}, "Free coins", kCaptionSize, kMutedText);
  wide(*gui.coinText, {620, 30});
  wide(label(root, "RateCaption", fromCentre({180, 290}), {220, 40}, "Rate", kCaptionSize, kMutedText), {260, 30});
  wide(label(root, "ShopCaption", fromCentre({360, 290}), {220, 40}, "Shop", kCaptionSize, kMutedText), {440, 30});
  // Clear of the ad banner strip along the bottom edge.
  sideBySide(scene,
             pillButton(root, "PlayButton", fromCentre({360, 205}), "pill_button_green", "icon_play", "Play", kWhite,
                        call(gui, &GameOverGUI::OnPlayButtonClick)),
             {440, -110});
  root.setActive(false);
  return gui;
}

OneMoreChanceGUI& buildOneMoreChance(Scene& scene) {
  SceneObject& root = screen(scene, "OneMoreChanceGUI", DrawOrder::kOneMoreChance);
  overlay(root, 1);
  OneMoreChanceGUI& gui = root.addComponent<OneMoreChanceGUI>();
  SceneObject& body = panel(root, "Panel", {360, 640}, {600, 520});
  label(body, "Title", {0, 170}, {520, 70}, "One more chance?", kTitleSize - 6, kTextColor, true);
  label(body, "Hint", {0, 100}, {520, 40}, "Keep this board and play on", kCaptionSize, kMutedText);
  pillButton(body, "OneMoreChanceButton", {0, -10}, "pill_button_green", "icon_play", "Continue", kWhite,
             call(gui, &OneMoreChanceGUI::OnOneMoreChanceButtonClick));
  pillButton(body, "GameOverButton", {0, -140}, "pill_button_orange", "", "End game", kDarkText,
             call(gui, &OneMoreChanceGUI::OnGameOverButtonClick));
  root.setActive(false);
  return gui;
}

// The static how-to-play screen; game time stands still while it is open.
TutorialGUI& buildTutorialGUI(Scene& scene) {
  SceneObject& root = screen(scene, "TutorialGUI", DrawOrder::kTutorialGUI);
  overlay(root, 1);
  TutorialGUI& gui = root.addComponent<TutorialGUI>();
  SceneObject& body = panel(root, "Panel", kPanelAt, kPanelSize);
  label(body, "Title", {0, 270}, {500, 70}, "How to play", kTitleSize, kTextColor, true);
  roundButton(body, "CloseButton", {230, 290}, kSmallRoundButton, "icon_close",
              call(gui, &TutorialGUI::OnCloseButtonClick))
      .cancel = true;
  const char* lines[] = {"Drag a piece onto the board.", "Fill a row or a column", "to clear it and score.",
                         "No room for any piece:", "the game is over."};
  float y = 160;
  for (const char* line : lines) {
    label(body, "Line", {0, y}, {540, 48}, line, kCaptionSize + 4, kTextColor);
    y -= 56;
  }
  homeAndSound(body, -200, gui, &TutorialGUI::onHomeButtonClick, &TutorialGUI::OnSoundButtonClick);
  root.setActive(false);
  return gui;
}

// Side by side the carousel fills the left of the screen and the chosen item's name, price
// and button stand right of it; the camera then draws into a landscape picture of the
// carousel's own shape, at the same world units per canvas unit as the portrait one, and
// at the size it has on the screen, so it is shown unscaled.
constexpr Vec2 kWideCarouselAt{-300, 0};
constexpr Vec2 kWideCarouselSize{1000, 900};
constexpr float kWideShopRightX = 460;
constexpr Vec2 kWideShopHintAt{kWideCarouselAt.x, 280};

// The carousel's picture and its camera in an arrangement: stacked the portrait strip
// across the middle of the screen, side by side the landscape one over the left part.
void arrangeCarousel(Scene& scene, RawImage& view) {
  ShopCamera* shopCamera = scene.findComponent<ShopCamera>(true);
  Camera* cam = shopCamera ? shopCamera->sceneObject().getComponent<Camera>() : nullptr;
  if (!cam || !cam->targetTexture) return;
  view.texture = cam->targetTexture->image;
  RectTransform* rect = view.sceneObject().getComponent<RectTransform>();
  struct Look {
    float halfHeight;
    Vec2 playArea;
  };
  const std::shared_ptr<RenderTexture> portrait = cam->targetTexture;
  const Look stacked{cam->orthographicSize, cam->playArea};
  const Vec2 stackedSize{static_cast<float>(portrait->width), static_cast<float>(portrait->height)};
  const Look side{kWideCarouselSize.y / 200, kWideCarouselSize};
  arrangement(scene).whenArranged.connect(view, [shop = Ref<ShopCamera>(shopCamera), cam = Ref<Camera>(cam), view = Ref<RawImage>(&view),
                                   rect = Ref<RectTransform>(rect), portrait, stacked, stackedSize, side](Arrangement a) {
    if (!shop || !cam || !view || !rect) return;
    const bool wide = a == Arrangement::sideBySide;
    const Look& look = wide ? side : stacked;
    cam->orthographicSize = look.halfHeight;
    cam->playArea = look.playArea;
    // The camera stays where it is, so the carousel's centre, where an item settles, is the
    // middle of either picture.
    rect->anchorMin = Vec2{0.5f, 0.5f};
    rect->anchorMax = Vec2{0.5f, 0.5f};
    rect->sizeDelta = wide ? kWideCarouselSize : stackedSize;
    rect->anchoredPosition = wide ? kWideCarouselAt : Vec2{0, 0};
    shop->sizedTo = wide ? view : Ref<RawImage>{};
    if (wide) {
      shop->fitPicture();
    } else {
      cam->targetTexture = portrait;
      view->texture = portrait->image;
    }
  });
}

// The shop screen over the shop camera's picture of the carousel (which stands at the
// reference centre, 640 units up).
ShopGUI& buildShopScreen(Scene& scene, GUIManager& manager) {
  SceneObject& root = screen(scene, "ShopGUI", DrawOrder::kShop);
  image(stretched(root, "Background").sceneObject(), "", kBackground);
  arrangeCarousel(scene, stretched(root, "Carousel").sceneObject().addComponent<RawImage>());
  ShopGUI& gui = root.addComponent<ShopGUI>();

  sideBySide(scene, label(root, "Title", fromCentre({360, 1196}), {360, 70}, "Shop", kTitleSize, kTextColor, true),
             {0, kWideTopBarY});
  Button& back = roundButton(root, "ShopBackButton", fromCentre({kPauseX, kTopBarY}), kSmallRoundButton, "icon_back",
                             call(gui, &ShopGUI::OnBackButtonClick));
  back.cancel = true;
  sideBySide(scene, back, {kWidePauseX, kWideTopBarY});
  RectTransform& balanceRect = widget(root, "Balance", fromCentre({600, kTopBarY}), {200, 64});
  sideBySide(scene, balanceRect, {kWideRefreshX - 40, kWideTopBarY});
  SceneObject& balance = balanceRect.sceneObject();
  image(widget(balance, "Coin", {-60, 0}, {56, 56}).sceneObject(), "coin").raycastTarget = false;
  gui.specialPointsText = &label(balance, "SpecialPointsText", {24, 0}, {120, 56}, "0", kLabelSize, kAccent, true);
  sideBySide(scene,
             label(root, "Hint", fromCentre({360, 940}), {600, 40}, "Swipe to see more", kCaptionSize, kMutedText),
             kWideShopHintAt);

  gui.selectedItemText = &label(root, "SelectedItemText", fromCentre({360, 400}), {640, 70}, "", kTitleSize,
                                kTextColor, true);
  sideBySide(scene, *gui.selectedItemText.get(), {kWideShopRightX, 110});
  RectTransform& priceRect = widget(root, "Price", fromCentre({360, 322}), {240, 64});
  sideBySide(scene, priceRect, {kWideShopRightX, 30});
  SceneObject& price = priceRect.sceneObject();
  Image& coin = image(widget(price, "Coin", {-50, 0}, {52, 52}).sceneObject(), "coin");
  coin.raycastTarget = false;
  gui.bottomSpecialPointImage = &coin;
  gui.selectedItemPriceText = &label(price, "SelectedItemPriceText", {30, 0}, {120, 56}, "", kLabelSize, kAccent, true);
  Button& unlock = pillButton(root, "ShopUnlockButton", fromCentre({360, 196}), "pill_button_orange", "icon_lock",
                              "Unlock", kDarkText, call(gui, &ShopGUI::onUnlockButtonClick));
  Button& use = pillButton(root, "ShopPlayButton", fromCentre({360, 196}), "pill_button_green", "icon_check",
                           ShopGUI::kUseLabel, kWhite, call(gui, &ShopGUI::onPlayButtonClick));
  for (Button* b : {&unlock, &use}) sideBySide(scene, *b, {kWideShopRightX, -100});
  gui.unlockButton = &unlock.sceneObject();
  gui.playButton = &use.sceneObject();
  gui.playButtonText = use.sceneObject().getComponentInChildren<Text>(true);
  gui.messageText = &label(root, "ShopMessage", fromCentre({360, 100}), {640, 48}, "", kCaptionSize, kAccent);
  sideBySide(scene, *gui.messageText.get(), {kWideShopRightX, -200});
  gui.showMainMenu.connect([ref = Ref<GUIManager>(&manager)] {
    if (GUIManager* m = ref.get()) m->ShowMainMenuGUI();
  });
  root.setActive(false);
  return gui;
}

}  // namespace

// The game manager's view of the screens.
GameScreenHooks screenHooks(const GameScreensRefs& s) {
  GameScreenHooks h;
  Ref<GUIManager> gui = s.guiManager;
  h.showInGameDisplay.connect([gui] { if (gui) gui->ShowInGameGUI(); });
  h.hideMainMenu.connect([gui] { if (gui) gui->HideMainMenuGUI(); });
  h.hideGameOverScreen.connect([gui] { if (gui) gui->HideGameOverGUI(); });
  h.showGameOverPopUp.connect([gui] { if (gui) gui->ShowGameOverPopUp(); });
  h.hideGameOverPopUp.connect([gui] { if (gui) gui->HideGameOverPopUp(); });
  h.showScore.connect([text = s.scoreText](double value) {
    if (!text) return;
    text->scoreToShow = value;
    // A display shown in this frame's start phase gets its first update only next frame;
    // without this its first drawn frame would show an empty label instead of the score.
    text->update();
  });
  Ref<NoMoreMovesPopUp> banner = s.noMoreMoves;
  h.playNoMoreMovesBanner = [banner]() -> FrameTask { return banner ? banner->Show() : FrameTask(); };
  h.noMoreMovesBannerShown = [banner] { return banner && banner->sceneObject().activeSelf(); };
  h.hideNoMoreMovesBanner.connect([banner] { if (banner) banner->Hide(); });
  return h;
}

void buildGameScreens(Scene& scene, GameScreensRefs& out) {
  // Built first so the menu's settings button can open it; drawn above by its sorting order.
  SettingsWindow& settings = buildSettings(scene);
  out.inGame = &buildInGame(scene, out);
  DailyGUI& daily = buildDailyWindow(scene);
  buildDailyTag(scene, out.inGame->sceneObject());
  out.mainMenu = &buildMainMenu(scene, settings, daily);
  out.gameOverPopUp = &buildGameOverPopUp(scene);
  out.gameOverGUI = &buildGameOverGUI(scene);
  out.oneMoreChance = &buildOneMoreChance(scene);
  out.pause = &buildPause(scene, out);
  out.tutorialGUI = &buildTutorialGUI(scene);
  out.settings = &settings;
  out.question = &buildQuestionPopUp(scene);
  out.inGame->questionPopUp = out.question;

  GUIManager& gui = scene.createObject("GUIManager").addComponent<GUIManager>();
  gui.mainMenuGUI = out.mainMenu;
  gui.inGameGUI = out.inGame;
  gui.pauseGUI = out.pause;
  gui.gameOverPopUp = out.gameOverPopUp;
  gui.gameOverGUI = out.gameOverGUI;
  gui.oneMoreChanceGUI = out.oneMoreChance;
  gui.tutorialGUI = out.tutorialGUI;
  out.guiManager = &gui;
  // The shop screen only with a shop to show: its buttons would strand the player otherwise.
  if (ShopHandler* shop = scene.findComponent<ShopHandler>(true)) {
    ShopGUI& shopScreen = buildShopScreen(scene, gui);
    shop->shopGUI = &shopScreen;
    gui.shopGUI = &shopScreen;
  }

  // The new-best event shows the popup (the game's code attaches no listener itself).
  if (ScoreHandler* scores = scene.findComponent<ScoreHandler>(true)) {
    scores->OnScoredHighscore.connect([popup = out.highscorePopup](int) {
      if (!popup) return;
      popup->sceneObject().setActive(true);
      (void)popup->startTask(popup->DOPopUp());
    });
  }
  if (TamrixGameManager* manager = scene.findComponent<TamrixGameManager>(true)) manager->screens = screenHooks(out);
}

}  // namespace tamrix
