#pragma once
// ScoreHandler: the current game's score and the lasting counters (best, lifetime, special
// points, games played), kept in the stored settings and written back when they change.
// Other objects reach it through ScoreHandler::instance.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/scene_graph/signal.h"

namespace tamrix {

class ScoreHandler : public ComponentOf<ScoreHandler, SceneSingleton<ScoreHandler>> {
 public:
  // An event with listeners attached by the scene; without listeners it is not raised.

  int score = 0;
  int secondaryScore = 0;
  int lifetimeScore = 0;
  int highScore = 0;
  int specialPoints = 0;
  int numberOfGames = 0;
  // Special points earned in the current game (shown when it ends); cleared with the score.
  int specialPointsThisGame = 0;
  bool highscoreScoredInThisSession = false;
  Signal<int> OnScoredHighscore;

  ScoreHandler();

  void awake() override;

  void increaseScore(int valueToAdd);
  void increaseSecondaryScore(int valueToAdd);
  void increaseSpecialPoints(int valueToAdd);
  void removeSpecialPoints(int specialPointsToRemove);
  // The earning rule: one special point per line cleared, none while the tutorial runs.
  void earnLineCoins(int linesCleared);
  void incrementNumberOfGames();
  void reset();

  void saveHighScoreToPrefs();
  void saveLifeTimeScoreToPrefs();
  void saveSpecialPointsToPrefs();
  void loadHighScoreFromPrefs();
  void loadLifeTimeScoreFromPrefs();
  void loadSpecialPointsFromPrefs();
  void loadNumberOfGamesFromPrefs();

  // Two's-complement wrap without signed overflow: counters have no bounds and wrap.
  static int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  }
  static int wrappingSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  }

 private:
  std::string highScorePrefsName;
  std::string specialPointsPrefsName;
  std::string numberOfGamesPrefsName;
  std::string lifeTimeScorePrefsName;
};

}  // namespace tamrix
