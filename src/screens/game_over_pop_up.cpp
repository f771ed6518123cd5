#include "screens/game_over_pop_up.h"

#include <algorithm>
#include <string>
#include <utility>

#include "flow/daily_challenge.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "screens/daily_gui.h"
#include "screens/new_best_celebration.h"

namespace tamrix {

void GameOverPopUp::onEnable() {
  const ScoreHandler* scores = ScoreHandler::instance.get();
  daily_ = {};
  const TamrixGameManager* manager = TamrixGameManager::instance.get();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (manager && spawner && manager->playingDaily()) {
    // The game over has written the result already: the day's best includes this game. A
    // practice of a day never ranked keeps no best, so this game is the best known.
    daily_.date = spawner->record.mode().date;
    daily_.ranked = manager->playingRankedDaily();
    const DailyRecord record = DailyChallenge::load();
    const DailyResult* day = record.resultOf(daily_.date);
    daily_.dayBest = std::max(day ? day->best : 0, scores ? scores->score : 0);
  }
  const bool daily = !daily_.date.empty();
  // The classic best means nothing after a daily: the badge says the day's.
  if (bestCaption) bestCaption->text = daily ? kDayBestCaption : kBestCaption;
  if (dailyText && !daily) dailyText->text.clear();
  if (!scores) return;
  // The score passed the best during this game (the in-game popup showed it then).
  const bool beaten = scores->highscoreScoredInThisSession;
  Services::announcer().announce(
      resultAnnouncement(scores->score, daily ? daily_.dayBest : scores->highScore, beaten, daily));
  if (NewBestCelebration* c = newBest.get()) {
    if (beaten)
      c->Play();
    else
      c->Hide();
  }
}

std::string GameOverPopUp::resultAnnouncement(int score, int best, bool newBest, bool daily) {
  if (newBest) return "Game over. New best score: " + std::to_string(score);
  return "Game over. Score " + std::to_string(score) + (daily ? ". Day's best " : ". Best ") + std::to_string(best);
}

void GameOverPopUp::update() {
  ScoreHandler* scores = ScoreHandler::instance.get();
  if (!scores) return;
  if (scoreText) scoreText->text = std::to_string(scores->score);
  const bool daily = !daily_.date.empty();
  if (highScoreText) highScoreText->text = std::to_string(daily ? daily_.dayBest : scores->highScore);
  if (coinsText) coinsText->text = "+" + std::to_string(scores->specialPointsThisGame);
  if (dailyText && daily) {
    // The shared board may rank the result a moment after the popup opened.
    std::string line = DailyTag::TagLine(daily_.date, daily_.ranked);
    if (const std::string world = DailyGUI::WorldRankLine(daily_.date); !world.empty()) line += " \u00B7 " + world;
    if (dailyText->text != line) dailyText->text = std::move(line);
  }
}

void GameOverPopUp::remap(const CloneMap& map) {
  map.remap(backgroundOverlay, bestCaption, highScoreText, scoreText, dailyText, coinsText, newBest);
}

FrameTask GameOverPopUp::Show() {
  sceneObject().setActive(true);
  co_await nextFrame();
}

void GameOverPopUp::Hide() { sceneObject().setActive(false); }

}  // namespace tamrix
