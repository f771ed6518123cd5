// TamrixGameManager. Sections: lifecycle and start-up decision · starting a game ·
// restoring the saved game · the game-over sequence.
#include "flow/tamrix_game_manager.h"

#include "audio/sounds_manager.h"
#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scenes/scene_manager.h"
#include "platform/settings/settings_store.h"
#include "platform/time/time.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "screens/score_text.h"

namespace tamrix {
namespace {

constexpr const char* kScoreBestKey = "scoreBest";

void setScoreToShow(float value) {
  GUIManager* gui = GUIManager::instance.get();
  InGameGUI* inGame = gui ? gui->inGameGUI.get() : nullptr;
  if (inGame && inGame->scoreText) inGame->scoreText->scoreToShow = value;
}

NoMoreMovesPopUp* noMoreMovesPopup() {
  GUIManager* gui = GUIManager::instance.get();
  InGameGUI* inGame = gui ? gui->inGameGUI.get() : nullptr;
  return inGame ? inGame->noMoreMovesPopup.get() : nullptr;
}

// Clears the flag when the sequence's frame goes, however it ends (finished or stopped).
struct RunningFlag {
  bool* flag;
  ~RunningFlag() { *flag = false; }
};

}  // namespace

// --- lifecycle and start-up decision ---------------------------------------------------

void TamrixGameManager::awake() {
  Time::setTargetFrameRate(kTargetFrameRate);
  instance = this;
}

void TamrixGameManager::onDestroy() {
  if (instance == this) instance.reset();
}

void TamrixGameManager::start() {
  if (GameStateSerializer::HasToResumeGameState() && !firstStart) {
    StartGame(false, false);
    if (ResumeGameState()) endIfNoMoveLeft();
  }
  firstStart = true;
}

void TamrixGameManager::onApplicationPause(bool pause) {
  // Nothing is saved here: every move is saved as it happens. The advertisement requests
  // on return belong to the ad manager, which is reached once it is part of the game.
  (void)pause;
}

// --- starting a game -------------------------------------------------------------------

void TamrixGameManager::StartGame(bool, bool) {
  cancelGameOverSequence();
  ResetGame(true, true);
  if (GUIManager* gui = GUIManager::instance.get()) gui->HideGameOverPopUp();
  ScoreHandler* score = ScoreHandler::instance.get();
  if (score) score->score = 0;
  setScoreToShow(0);
  if (score) score->incrementNumberOfGames();
  gameState = GameState::game;
  if (!GameStateSerializer::HasToResumeGameState()) {
    if (Grid* grid = Grid::instance.get(); grid && score && TetrimoSpawner::instance)
      GameStateSerializer::SaveCurrentState(*grid, *TetrimoSpawner::instance, *score);
    GameStateSerializer::HasToResumeGameState(true);
  }
  if (GUIManager* gui = GUIManager::instance.get()) gui->HideMainMenuGUI();
}

void TamrixGameManager::ResetGame(bool resetScore, bool resetOneMoreChance) {
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlayGameStartSound();
  if (resetOneMoreChance) oneMoreChanceUsed = false;
  if (resetScore) {
    if (ScoreHandler* score = ScoreHandler::instance.get()) {
      score->score = 0;
      score->secondaryScore = 0;
      score->highscoreScoredInThisSession = false;
    }
  }
  if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get()) spawner->Reset(true);
  if (Grid* grid = Grid::instance.get()) grid->ClearGrid();
  if (GUIManager* gui = GUIManager::instance.get()) {
    gui->HideGameOverGUI();
    gui->ShowInGameGUI();
  }
}

void TamrixGameManager::OnPlayFromMenu() {
  StartGame(false, false);
  if (!ResumeGameState()) return;
  endIfNoMoveLeft();
}

void TamrixGameManager::OnRestart() {
  GameStateSerializer::HasToResumeGameState(false);
  StartGame(false, false);
}

// --- restoring the saved game ----------------------------------------------------------

bool TamrixGameManager::ResumeGameState() {
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  ScoreHandler* score = ScoreHandler::instance.get();
  const SavedGameRestoreResult result =
      grid && spawner ? GameStateSerializer::RestoreSavedGame(*grid, *spawner, score)
                      : SavedGameRestoreResult::restored;
  if (result != SavedGameRestoreResult::restored) {
    logLine("ERROR IN THE SAVED CONFIGURATION, RELOADING");
    GameStateSerializer::HasToResumeGameState(false);
    SceneManager& scenes = Engine::current().scenes();
    scenes.loadScene(scenes.activeSceneName());  // at the end of the frame
    return false;
  }
  // The restore replaced the offer and stopped the spawner's tasks: any game-over
  // sequence it owned is gone with them.
  cancelGameOverSequence();
  setScoreToShow(static_cast<float>(score ? score->score : 0));
  return true;
}

void TamrixGameManager::endIfNoMoveLeft() {
  Grid* grid = Grid::instance.get();
  if (grid && grid->IsGameOver()) StartGameOverSequence();
}

// --- the game-over sequence ------------------------------------------------------------

void TamrixGameManager::StartGameOverSequence() { startTask(GameOver(0)); }

void TamrixGameManager::cancelGameOverSequence() {
  if (!gameOverRunning_) return;
  ++gameOverEpoch_;  // the running sequence ends at its next step
  gameOverRunning_ = false;
  if (NoMoreMovesPopUp* popup = noMoreMovesPopup()) popup->Hide();
  if (GUIManager* gui = GUIManager::instance.get()) gui->HideGameOverPopUp();
}

FrameTask TamrixGameManager::GameOver(float) {
  if (gameOverRunning_ || gameState == GameState::gameover) co_return;
  gameOverRunning_ = true;
  RunningFlag running{&gameOverRunning_};
  const std::uint32_t epoch = gameOverEpoch_;
  Ref<TamrixGameManager> self = this;
  auto cancelled = [&] { return !self || self->gameOverEpoch_ != epoch; };

  gameState = GameState::gameover;
  GameStateSerializer::HasToResumeGameState(false);
  co_await waitSeconds(kGameOverWait);
  if (cancelled()) co_return;

  if (NoMoreMovesPopUp* popup = noMoreMovesPopup()) {
    TaskHandle show = startTask(popup->Show());
    if (show.running()) co_await show;
    if (cancelled()) co_return;
    if (NoMoreMovesPopUp* p = noMoreMovesPopup()) p->Hide();
  }

  SettingsStore& settings = Engine::current().settings();
  const int best = settings.get(kScoreBestKey, 0);
  if (ScoreHandler* score = ScoreHandler::instance.get(); score && score->score > best) {
    // The leaderboard report joins here once the games service is part of the game.
    settings.set(kScoreBestKey, score->score);
  }
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlayGameOverSound();
  if (GUIManager* gui = GUIManager::instance.get()) gui->ShowGameOverPopUp();
  // The interstitial request joins here once the ad manager is part of the game.
}

}  // namespace tamrix
