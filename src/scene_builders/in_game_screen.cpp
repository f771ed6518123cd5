// The in-game display: the top bar, the best and the score, the best-score popup and the
// no-more-moves banner.
#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/highscore_popup.h"
#include "screens/highscore_text.h"
#include "screens/in_game_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "screens/score_text.h"
#include "screens/tutorial_button_hint.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

namespace {

// The top bar above the board (the board spans y 403..973): tutorial and refresh right of
// the score.
constexpr float kTutorialX = 532;
constexpr float kRefreshX = 644;
constexpr Vec2 kBestLabel{360, 1240};
constexpr Vec2 kScoreLabel{360, 1176};
constexpr Vec2 kHighscorePopupAt{360, 1060};
constexpr Vec2 kHighscorePopupSize{400, 120};
constexpr float kBannerHeight = 200;
// The banner dims the board with the screens' own dark overlay colour, lighter than a
// window's, so the board stays readable under it.
constexpr float kBannerOverlayAlpha = 0.6f;
constexpr float kScoreIncrementDelay = 0.02f;
// Side by side the top bar spans the whole width: pause at the left edge, the score over
// the board's centre (x -108 with the camera of the game scene), the others at the right.
constexpr float kWideTutorialX = 600;
constexpr Vec2 kWideBestLabel{-430, 375};
constexpr Vec2 kWideScoreLabel{-108, 372};
constexpr Vec2 kWideHighscorePopupAt{-108, 220};
// Mirrored for a left-handed player the board's centre is at x +108.
constexpr Vec2 mirroredX(Vec2 p) { return {-p.x, p.y}; }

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

}  // namespace

InGameGUI& buildInGame(Scene& scene, GameScreensRefs& out) {
  SceneObject& root = screen(scene, "InGameGUI", DrawOrder::kInGame);
  // Without a camera in the scene the display stays an overlay.
  Canvas& canvas = *root.getComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = scene.findComponent<Camera>(true);
  InGameGUI& display = root.addComponent<InGameGUI>();

  out.pauseButton = &roundButton(root, "PauseButton", fromCentre({kPauseX, kTopBarY}), kSmallRoundButton, "icon_pause",
                                 call(display, &InGameGUI::OnPauseButtonClick));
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

}  // namespace tamrix
