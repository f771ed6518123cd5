#include "screens/game_over_pop_up.h"

#include <string>

#include "flow/score_handler.h"
#include "screens/new_best_celebration.h"
#include "platform/scene/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace tamrix {

void GameOverPopUp::onEnable() {
  const ScoreHandler* scores = ScoreHandler::instance.get();
  if (!scores) return;
  // The score passed the best during this game (the in-game popup showed it then).
  const bool beaten = scores->highscoreScoredInThisSession;
  Services::announcer().announce(resultAnnouncement(scores->score, scores->highScore, beaten));
  if (NewBestCelebration* c = newBest.get()) {
    if (beaten)
      c->Play();
    else
      c->Hide();
  }
}

std::string GameOverPopUp::resultAnnouncement(int score, int best, bool newBest) {
  if (newBest) return "Game over. New best score: " + std::to_string(score);
  return "Game over. Score " + std::to_string(score) + ". Best " + std::to_string(best);
}

void GameOverPopUp::update() {
  ScoreHandler* scores = ScoreHandler::instance.get();
  if (!scores) return;
  if (scoreText) scoreText->text = std::to_string(scores->score);
  if (highScoreText) highScoreText->text = std::to_string(scores->highScore);
  if (coinsText) coinsText->text = "+" + std::to_string(scores->specialPointsThisGame);
}

void GameOverPopUp::remap(const CloneMap& map) {
  map.remap(backgroundOverlay, highScoreText, scoreText, coinsText, newBest);
}

FrameTask GameOverPopUp::Show() {
  sceneObject().setActive(true);
  co_await nextFrame();
}

void GameOverPopUp::Hide() { sceneObject().setActive(false); }

}  // namespace tamrix
