// TamrixGameManager. Sections: lifecycle and start-up decision · starting a game ·
// restoring the saved game · the game-over sequence.
#include "flow/tamrix_game_manager.h"

#include "audio/sounds_manager.h"
#include "board/clear_feedback.h"
#include "board/grid.h"
#include "flow/daily_challenge.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scenes.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/settings/settings.h"
#include "platform/time/time.h"
#include "services/ad_mob_manager.h"
#include "services/leaderboard.h"
#include "services/replay_shelf.h"
#include "session/stored_keys.h"

namespace tamrix {
namespace {

CAdMobManager* ads() { return CAdMobManager::s_oAdMobManager.get(); }

}  // namespace

// --- lifecycle and start-up decision ---------------------------------------------------

void TamrixGameManager::awake() {
  Time::setTargetFrameRate(kTargetFrameRate);
  SceneSingleton::awake();
}

void TamrixGameManager::start() {
  if (!firstStart) {
    // The game that was on screen when the application last stopped comes back.
    const auto daily = DailyChallenge::savedGameDate();
    if (daily && Settings::get(DailyChallenge::playingPrefString, 0) != 0) {
      resumeDaily(*daily);
    } else if (GameStateSerializer::HasToResumeGameState()) {
      StartGame(false, false);
      if (ResumeGameState()) endIfNoMoveLeft();
    }
  }
  firstStart = true;
}

// Nothing is saved here: every move is saved as it happens. Back in front, the ad manager
// decides whether an interstitial and the banner show.
void TamrixGameManager::onApplicationPause(bool pause) {
  if (pause) return;
  if (CAdMobManager* a = ads()) {
    a->showInterstitial();
    a->showBanner();
  }
}

// --- starting a game -------------------------------------------------------------------

void TamrixGameManager::StartGame(bool, bool) {
  cancelGameOverSequence();
  gameOverAdDue_ = false;
  ResetGame(true, true);
  screens.hideGameOverPopUp.emit();
  ScoreHandler* score = ScoreHandler::instance.get();
  if (score) score->score = 0;
  screens.showScore.emit(0.0);
  if (score) score->incrementNumberOfGames();
  gameState = GameState::game;
  if (!GameStateSerializer::HasToResumeGameState(keys())) {
    if (Grid* grid = Grid::instance.get(); grid && score && TetrimoSpawner::instance)
      GameStateSerializer::SaveCurrentState(*grid, *TetrimoSpawner::instance, *score);
    GameStateSerializer::HasToResumeGameState(true, keys());
  }
  screens.hideMainMenu.emit();
}

void TamrixGameManager::ResetGame(bool resetScore, bool resetOneMoreChance) {
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlayGameStartSound();
  if (resetOneMoreChance) oneMoreChanceUsed = false;
  // The game's coins start again with its score (a resumed game gets its own back).
  if (resetScore)
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->reset();
  if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get()) spawner->Reset(true);
  if (Grid* grid = Grid::instance.get()) grid->ClearGrid();
  if (ClearFeedback* feedback = ClearFeedback::instance.get()) feedback->ResetCombo();
  screens.hideGameOverScreen.emit();
  screens.showInGameDisplay.emit();
}

void TamrixGameManager::OnPlayFromMenu() {
  Settings::set(DailyChallenge::playingPrefString, 0);
  if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get()) spawner->record.setNextMode({});
  if (!GameStateSerializer::HasToResumeGameState()) dealFromIssuedRun();
  StartGame(false, false);
  if (!ResumeGameState()) return;
  endIfNoMoveLeft();
}

void TamrixGameManager::OnRestart() {
  if (playingDaily()) {
    // A ranked attempt given up is over: it is the day's result. Again is practice.
    const std::string date = TetrimoSpawner::instance->record.mode().date;
    if (gameState != GameState::gameover) finishDaily();
    startDaily(date, false);
    return;
  }
  GameStateSerializer::HasToResumeGameState(false);
  dealFromIssuedRun();
  StartGame(false, false);
}

void TamrixGameManager::dealFromIssuedRun() {
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner || spawner->record.nextGameSet() || Settings::scratch()) return;
  if (const auto seed = Services::boards().takeClassicSeed()) spawner->record.setNextGame(*seed, {});
}

void TamrixGameManager::OnDailyFromMenu() {
  if (const auto saved = DailyChallenge::savedGameDate()) {
    resumeDaily(*saved);
    return;
  }
  const std::string today = DailyChallenge::today();
  startDaily(today, DailyChallenge::load().mayRank(today));
}

bool TamrixGameManager::OnDailyPractice(const std::string& date) {
  if (DailyChallenge::savedGameDate() && DailyChallenge::savedGameRanked()) return false;
  startDaily(date, false);
  return true;
}

bool TamrixGameManager::playingDaily() const {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  return spawner && spawner->record.mode().isDaily();
}

const SavedGameKeys& TamrixGameManager::keys() const {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  return spawner ? GameStateSerializer::keysFor(spawner->record.mode()) : GameStateSerializer::classicKeys;
}

void TamrixGameManager::startDaily(const std::string& date, bool ranked) {
  if (ranked) {
    DailyRecord record = DailyChallenge::load();
    record.beginRanked(date);
    DailyChallenge::store(record);
  }
  Settings::set(DailyChallenge::gameDatePrefString, date);
  Settings::set(DailyChallenge::gameRankedPrefString, ranked ? 1 : 0);
  GameStateSerializer::HasToResumeGameState(false, GameStateSerializer::dailyKeys);
  resumeDaily(date);
}

void TamrixGameManager::resumeDaily(const std::string& date) {
  dailyRanked_ = DailyChallenge::savedGameRanked();
  Settings::set(DailyChallenge::playingPrefString, 1);
  if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get())
    spawner->record.setNextMode({GameMode::Kind::daily, date});
  const bool fresh = !GameStateSerializer::HasToResumeGameState(GameStateSerializer::dailyKeys);
  StartGame(false, false);  // a fresh daily is saved here, under the daily's keys
  if (fresh || !ResumeGameState()) return;
  endIfNoMoveLeft();
}

void TamrixGameManager::finishDaily() {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner || !spawner->record.mode().isDaily()) return;
  const ScoreHandler* score = ScoreHandler::instance.get();
  DailyChallenge::finishGame(spawner->record.mode().date, dailyRanked_, score ? score->score : 0,
                             spawner->record.replayText());
  // dailyRanked_ still says what the game on screen was (its result and tag say it) until
  // the next game starts; only what is stored stops being ranked.
  Settings::set(DailyChallenge::gameRankedPrefString, 0);
}

// --- restoring the saved game ----------------------------------------------------------

bool TamrixGameManager::ResumeGameState() {
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  ScoreHandler* score = ScoreHandler::instance.get();
  const SavedGameRestoreResult result = grid && spawner
                                            ? GameStateSerializer::RestoreSavedGame(*grid, *spawner, score, keys())
                                            : SavedGameRestoreResult::restored;
  if (result != SavedGameRestoreResult::restored) {
    if (playingDaily()) {
      // The daily's own record is set aside; the classic saved game is not touched.
      const SavedGameKeys& daily = GameStateSerializer::dailyKeys;
      logLine(std::string("daily: the saved daily game is damaged (") + toString(result) + "); set aside under " +
              StoredKeys::kDailySetAside);
      Settings::set(StoredKeys::kDailySetAside,
                    Settings::get(daily.grid, "") + "\n" + Settings::get(daily.spawner, "") + "\n" +
                        std::to_string(Settings::get(daily.score, 0)) + "\n" + Settings::get(daily.replay, ""));
      GameStateSerializer::HasToResumeGameState(false, daily);
      Settings::set(DailyChallenge::playingPrefString, 0);
    } else {
      logLine("ERROR IN THE SAVED CONFIGURATION, RELOADING");
      GameStateSerializer::HasToResumeGameState(false);
    }
    Scenes::loadScene(Scenes::activeSceneName());  // at the end of the frame
    return false;
  }
  // The restore replaced the offer and stopped the spawner's tasks: any game-over
  // sequence it owned is gone with them; one this manager owns ends here. The restored
  // game is a running one, or presses would stay refused with no popup to leave by.
  cancelGameOverSequence();
  gameState = GameState::game;
  screens.showScore.emit(static_cast<double>(score ? score->score : 0));
  return true;
}

void TamrixGameManager::endIfNoMoveLeft() {
  // A save taken between a placement and its refill has empty spawn points: fill them,
  // or the offer would stay short for the rest of the game. The refill takes the
  // game-over decision once its pieces have arrived.
  if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get(); spawner && spawner->HasToSpawnNewTetrimos()) {
    spawner->startTask(spawner->TetrimoFillEmptySpawnPointsRoutine(true));
    return;
  }
  Grid* grid = Grid::instance.get();
  if (grid && grid->IsGameOver()) StartGameOverSequence();
}

// --- the game-over sequence ------------------------------------------------------------

void TamrixGameManager::StartGameOverSequence() { startTask(GameOver(0)); }

void TamrixGameManager::cancelGameOverSequence() {
  const bool wasRunning = gameOverSequence_.running();
  gameOverSequence_.stop();
  // The banner is a task of its own: stopping the sequence leaves it running.
  bannerTask_.stop();
  if (ask(screens.noMoreMovesBannerShown)) screens.hideNoMoreMovesBanner.emit();
  if (wasRunning) screens.hideGameOverPopUp.emit();
}

FrameTask TamrixGameManager::GameOver(float) {
  // Whoever starts it, the sequence is the manager's: a cancel reaches it through the
  // slot, and it is running exactly while the slot's task is.
  if (gameOverSequence_.running() || gameState == GameState::gameover) co_return;
  gameOverSequence_ = startTask(gameOverSteps());
}

FrameTask TamrixGameManager::gameOverSteps() {
  gameState = GameState::gameover;
  GameStateSerializer::HasToResumeGameState(false, keys());
  // The finished game's replay is kept for the player; a replay being watched is not a game.
  if (const TetrimoSpawner* spawner = TetrimoSpawner::instance.get(); spawner && !Settings::scratch()) {
    ReplayShelf(Settings::directory()).keep(spawner->record.replayText());
    // A whole game goes to the shared leaderboard: a classic one, or the day's ranked daily.
    const GameRecord& record = spawner->record;
    if (record.ranked() && (!record.mode().isDaily() || dailyRanked_))
      Services::boards().runFinished(
          {record.mode().isDaily(), record.mode().date, record.game().seed(), record.replayText()});
    finishDaily();
  }
  co_await waitSeconds(kGameOverWait);

  if (screens.playNoMoreMovesBanner) {
    bannerTask_ = startTask(screens.playNoMoreMovesBanner());
    // Polled rather than awaited: a banner hidden meanwhile stops its animation, and a task
    // that waits on a stopped one would hang here for good. A hidden banner counts as done.
    while (bannerTask_.running() && ask(screens.noMoreMovesBannerShown)) co_await nextFrame();
    bannerTask_.stop();
    screens.hideNoMoreMovesBanner.emit();
  }

  const int best = Settings::get(StoredKeys::kScoreBest, 0);
  if (ScoreHandler* score = ScoreHandler::instance.get(); score && score->score > best) {
    if (Leaderboard* board = Leaderboard::instance.get()) board->reportScore(score->score);
    Settings::set(StoredKeys::kScoreBest, score->score);
  }
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlayGameOverSound();
  screens.showGameOverPopUp.emit();
  gameOverAdDue_ = true;  // asked for once the player leaves the result
}

void TamrixGameManager::OnLeaveResult() {
  if (!gameOverAdDue_) return;
  gameOverAdDue_ = false;
  if (CAdMobManager* a = ads()) a->showInterstitial();
}

}  // namespace tamrix
