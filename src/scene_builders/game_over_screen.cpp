// The fuller game-over screen: the result, the board's picture, rate, shop, free coins, play.
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/game_over_gui.h"
#include "screens/score_text.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

// Lays the screen out twice: each widget is placed for the portrait 720 x 1280 reference, and
// sideBySide then gives those that move a second place for the wide arrangement. Along the way the
// gui component is handed the labels, images and button it works with later, and the buttons'
// presses are bound to its methods, so it is added before them. The caller gets the component back
// and passes it on to the GUIManager.
GameOverGUI& buildGameOverGUI(Scene& scene) {
  SceneObject& root = screen(scene, "GameOverGUI", DrawOrder::kGameOverGUI);
  // Stretched over the root, so it needs no side-by-side place of its own.
  image(stretched(root, "Background").sceneObject(), "", kBackground);
  GameOverGUI& gui = root.addComponent<GameOverGUI>();
  // Side by side: the score left of the board's picture, the buttons right of it.
  const auto wide = [&scene](Text& t, Vec2 at) { sideBySide(scene, t, at); };
  wide(label(root, "Title", fromCentre({360, 1200}), {500, 70}, "Game over", kTitleSize, kTextColor, true),
       {-450, 300});
  SceneObject& coins = widget(root, "Diamonds", fromCentre({360, 1125}), {180, 64}).sceneObject();
  // The coin and its number are children placed relative to this widget, so moving it carries
  // both.
  sideBySide(scene, *coins.getComponent<RectTransform>(), {-450, 220});
  image(widget(coins, "Coin", {-60, 0}, {56, 56}).sceneObject(), "coin").raycastTarget = false;
  // The coin ends at x -32 (-60 + 28) and this box begins at -31 (24 - 55), so the two sit close
  // without overlapping.
  gui.diamondText = &label(coins, "DiamondText", {24, 0}, {110, 56}, "0", kLabelSize, kAccent, true);
  gui.scoreText = &label(root, "ScoreText", fromCentre({360, 1040}), {480, 110}, "0", kBigScoreSize, kTextColor, true);
  wide(*gui.scoreText, {-450, 120});
  // The caption and its number move separately; both arrangements keep them 90 units apart (320
  // and 410, then -490 and -400).
  wide(label(root, "BestCaption", fromCentre({320, 963}), {120, 40}, "BEST", kCaptionSize, kMutedText), {-490, 30});
  gui.highScoreText = &label(root, "HighScoreText", fromCentre({410, 963}), {140, 40}, "0", kLabelSize, kAccent, true);
  wide(*gui.highScoreText, {-400, 30});

  // Unlike the labels and buttons here, panel is given reference coordinates without fromCentre.
  // The 380-unit picture leaves a 20-unit border inside the 420-unit frame.
  SceneObject& frame = panel(root, "PreviewFrame", {360, 720}, {420, 420});
  sideBySide(scene, *frame.getComponent<RectTransform>(), {0, 60});
  auto& preview = widget(frame, "ScreenshotPreview", {0, 0}, {380, 380}).sceneObject().addComponent<RawImage>();
  preview.raycastTarget = false;
  gui.screenshotPreviewImage = &preview;

  // The three round buttons stand 180 units apart in both arrangements, with each caption 90 units
  // below its button; move them together.
  Button& rate = roundButton(root, "RateButton", fromCentre({180, 380}), kRoundButton, "icon_rate",
                             call(gui, &GameOverGUI::OnRateButtonClick));
  sideBySide(scene, rate, {260, 120});
  // The prompt: a sparkle on the rate button, gone once the player has rated.
  auto& prompt = image(widget(rate.sceneObject(), "RatePrompt", {44, 44}, {64, 64}).sceneObject(), "best_star");
  // Decoration over the button's corner, kept out of pointer hits.
  prompt.raycastTarget = false;
  gui.rateImage = &prompt;
  sideBySide(scene,
             roundButton(root, "ShopButton", fromCentre({360, 380}), kRoundButton, "icon_shop",
                         call(gui, &GameOverGUI::OnBallShopClick)),
             {440, 120});
  // Kept by the gui together with its caption, while the shop button is only built and placed.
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

}  // namespace tamrix
