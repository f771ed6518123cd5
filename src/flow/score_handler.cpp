/*
 * Counts the current game's score and coins beside totals that outlast the game. A change to a
 * lasting total is written to the settings at once, so no separate save step is needed. The stored
 * totals must be loaded by awake before anything is added, or the first write would replace them
 * with a count started from 0.
 */
#include "flow/score_handler.h"

#include "platform/settings/settings.h"
#include "session/stored_keys.h"

namespace tamrix {

ScoreHandler::ScoreHandler()
    : highScorePrefsName(StoredKeys::kHighScore),
      specialPointsPrefsName(StoredKeys::kSpecialPoints),
      numberOfGamesPrefsName(StoredKeys::kNumberOfGames),
      lifeTimeScorePrefsName(StoredKeys::kLifetimeScore) {}

void ScoreHandler::awake() {
  SceneSingleton::awake();
  loadHighScoreFromPrefs();
  loadLifeTimeScoreFromPrefs();
  loadSpecialPointsFromPrefs();
  loadNumberOfGamesFromPrefs();
}

void ScoreHandler::increaseScore(int valueToAdd) {
  score = wrappingAdd(score, valueToAdd);
  lifetimeScore = wrappingAdd(lifetimeScore, valueToAdd);
  saveLifeTimeScoreToPrefs();
  // Reaching the best score exactly is not a new best. With a best of 100 and a score of 90,
  // adding 20 emits 110 while highScore is still 100, then stores 110.
  if (score > highScore) {
    // Listeners see the old best score: they run before it is replaced.
    if (!highscoreScoredInThisSession && OnScoredHighscore.connected()) OnScoredHighscore.emit(score);
    highScore = score;
    // Set with or without listeners, so later gains in the same game raise the best score without
    // another signal until reset.
    highscoreScoredInThisSession = true;
    saveHighScoreToPrefs();
  }
}

void ScoreHandler::increaseSecondaryScore(int valueToAdd) { secondaryScore = wrappingAdd(secondaryScore, valueToAdd); }

void ScoreHandler::increaseSpecialPoints(int valueToAdd) {
  specialPoints = wrappingAdd(specialPoints, valueToAdd);
  saveSpecialPointsToPrefs();
}

void ScoreHandler::removeSpecialPoints(int specialPointsToRemove) {
  specialPoints = wrappingSub(specialPoints, specialPointsToRemove);
  saveSpecialPointsToPrefs();
}

// Clearing 3 lines adds 3 to this game's count and 3 to the lasting total. Only the total is
// stored here; the game's count is stored with the saved game.
void ScoreHandler::earnLineCoins(int linesCleared) {
  if (linesCleared <= 0) return;
  specialPointsThisGame = wrappingAdd(specialPointsThisGame, linesCleared);
  increaseSpecialPoints(linesCleared);
}

void ScoreHandler::incrementNumberOfGames() {
  numberOfGames = wrappingAdd(numberOfGames, 1);
  Settings::set(numberOfGamesPrefsName, numberOfGames);
}

// Leaves the lasting totals alone and writes nothing to the settings.
void ScoreHandler::reset() {
  score = 0;
  secondaryScore = 0;
  specialPointsThisGame = 0;
  highscoreScoredInThisSession = false;
}

void ScoreHandler::saveHighScoreToPrefs() { Settings::set(highScorePrefsName, highScore); }
void ScoreHandler::saveLifeTimeScoreToPrefs() { Settings::set(lifeTimeScorePrefsName, lifetimeScore); }
void ScoreHandler::saveSpecialPointsToPrefs() { Settings::set(specialPointsPrefsName, specialPoints); }

void ScoreHandler::loadHighScoreFromPrefs() { highScore = Settings::get(highScorePrefsName, 0); }
void ScoreHandler::loadLifeTimeScoreFromPrefs() { lifetimeScore = Settings::get(lifeTimeScorePrefsName, 0); }
void ScoreHandler::loadSpecialPointsFromPrefs() { specialPoints = Settings::get(specialPointsPrefsName, 0); }
void ScoreHandler::loadNumberOfGamesFromPrefs() { numberOfGames = Settings::get(numberOfGamesPrefsName, 0); }

}  // namespace tamrix
