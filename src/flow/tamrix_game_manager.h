#pragma once
// TamrixGameManager: the game's state and its transitions — starting a game (fresh or
// continued), restoring the saved game, the game-over sequence — and the start-up decision.
// Other objects reach it through TamrixGameManager::instance.
#include <cstdint>
#include <string>

#include "flow/game_screen_hooks.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"
#include "session/session.h"

namespace tamrix {

struct SavedGameKeys;

class TamrixGameManager : public ComponentOf<TamrixGameManager, SceneSingleton<TamrixGameManager>> {
 public:
  enum class GameState : std::int32_t { menu = 0, game = 1, gameover = 2, shop = 3 };

  static constexpr int kTargetFrameRate = 60;
  static constexpr float kGameOverWait = 1.0f;

  // Lives for the whole run: only the first load of the game scene considers a resume.
  static inline bool& firstStart = Session::firstStart;

  GameState gameState = GameState::menu;
  GameScreenHooks screens;  // connected by the scene that builds the screens
  bool oneMoreChanceUsed = false;

  void awake() override;
  void start() override;
  void onApplicationPause(bool pause) override;

  void StartGame(bool resetScore, bool resetOneMoreChance);
  void ResetGame(bool resetScore, bool resetOneMoreChance);
  // Restores board, offer and score. On a bad saved game: logs, clears the resume mark,
  // asks for a reload of the scene at the end of the frame and returns false; callers stop.
  [[nodiscard]] bool ResumeGameState();
  // The game-over sequence. Only one runs at a time, and none starts while the state is already gameover.
  FrameTask GameOver(float delay);
  // Starts the game-over sequence as a task of this manager.
  void StartGameOverSequence();

  // The three ways into play.
  void OnPlayFromMenu();  // StartGame + ResumeGameState + game-over check
  void OnRestart();       // a fresh game of the same mode, saved at once (a daily's is practice)
  // The daily: a daily game saved before (of any date) goes on; else today's ranked attempt
  // when it may begin, or today's deal as practice.
  void OnDailyFromMenu();
  // Unranked practice of an earlier date's deal (the calendar's); it never touches the
  // ranked record. It replaces a practice game saved before, never a ranked attempt: false
  // (and nothing starts) while one waits.
  bool OnDailyPractice(const std::string& date);

  // Whether the game on screen is a daily, and whether it is (or, over, was) its date's
  // ranked attempt.
  bool playingDaily() const;
  bool playingRankedDaily() const { return playingDaily() && dailyRanked_; }

  bool gameOverRunning() const { return gameOverSequence_.running(); }
  // The player leaves the game-over result (Play again, Home): the interstitial the game
  // over asks for comes now, over what follows, never over the result before it was seen.
  // Once per game over; nothing before its popup showed.
  void OnLeaveResult();

 private:
  // Stops a running game-over sequence and hides what it showed.
  void cancelGameOverSequence();
  // After a restore: empty spawn points are filled, and a saved game with no move left
  // must end, not stay stuck.
  void endIfNoMoveLeft();
  // The steps of GameOver, always as this manager's own task.
  FrameTask gameOverSteps();
  // The saved-game keys of the game on screen (a daily's own, or the classic game's).
  const SavedGameKeys& keys() const;
  void startDaily(const std::string& date, bool ranked);
  void resumeDaily(const std::string& date);
  // A daily game ends: its result goes to the daily record (once for a ranked attempt).
  void finishDaily();
  // The next classic game is dealt from a run the shared leaderboard issued, when one is at
  // hand, so that it can be ranked.
  void dealFromIssuedRun();

  bool dailyRanked_ = false;

  TaskSlot gameOverSequence_;
  TaskSlot bannerTask_;         // the no-more-moves animation, owned by this manager
  bool gameOverAdDue_ = false;  // the result is up and its interstitial not yet asked for
};

}  // namespace tamrix
