// The game-over popup: the result, the best, the coins earned, play again, home, share and
// the leaderboard, and "Hold: see board" over it.
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "scene_builders/new_best_setup.h"
#include "scene_builders/service_screens.h"
#include "screens/game_over_pop_up.h"
#include "screens/home_button.h"
#include "screens/new_best_celebration.h"
#include "screens/restart_button.h"
#include "screens/review_button.h"
#include "screens/score_text.h"
#include "screens/share_button.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

namespace {

// The game-over popup's "Hold: see board": above the popup's panel, over the in-game top
// bar, so it hides none of the pieces and the ad banner strip along the bottom edge does
// not hide it; side by side, right of the panel.
constexpr Vec2 kReviewAt{360, 1090};
constexpr Vec2 kWideReviewAt{560, 0};
// The share note has the panel's last line to itself, under the round buttons; the path
// it names is long, so it wraps onto a second line there.
constexpr Vec2 kShareNoteAt{0, -312};
constexpr Vec2 kShareNoteSize{560, 70};

// The game-over popup's title, where a new best's banner stands instead.
constexpr Vec2 kResultTitleAt{0, 285};
constexpr Vec2 kDailyResultAt{0, -52};
constexpr Vec2 kDailyResultSize{560, 36};

}  // namespace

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

}  // namespace tamrix
