/*
 * Shows the result of a game by copying three numbers from the ScoreHandler into its texts on
 * every update. Show and Hide only switch the object on and off.
 */
#include "screens/game_over_pop_up.h"

#include <string>

#include "flow/score_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace tamrix {

void GameOverPopUp::update() {
  ScoreHandler* scores = ScoreHandler::instance.get();
  if (!scores) return;
  if (scoreText) scoreText->text = std::to_string(scores->score);
  if (highScoreText) highScoreText->text = std::to_string(scores->highScore);
  // Earning 12 points in this game gives "+12", and earning none gives "+0".
  if (coinsText) coinsText->text = "+" + std::to_string(scores->specialPointsThisGame);
}

void GameOverPopUp::remap(const CloneMap& map) {
  map.remap(backgroundOverlay);
  map.remap(highScoreText);
  map.remap(scoreText);
  map.remap(coinsText);
}

FrameTask GameOverPopUp::Show() {
  sceneObject().setActive(true);
  co_await nextFrame();
}

void GameOverPopUp::Hide() { sceneObject().setActive(false); }

}  // namespace tamrix
