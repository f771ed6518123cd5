#pragma once
// GameOverPopUp: the popup that closes a game with its final score and the best score.
// Leaving it is the job of the home and restart button components placed on it.
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class CanvasGroup;
class NewBestCelebration;
class Text;

class GameOverPopUp : public ComponentOf<GameOverPopUp> {
 public:
  float fadeInDuration = 0;            // scene value; nothing reads it
  Ref<CanvasGroup> backgroundOverlay;  // scene value; nothing reads it
  Ref<Text> bestCaption;               // "BEST", or the day's best after a daily
  Ref<Text> highScoreText;             // the best score, or the day's best after a daily
  Ref<Text> scoreText;
  Ref<Text> dailyText;              // after a daily: its tag and, once the shared board says it, the day's world rank
  Ref<Text> coinsText;              // the special points earned in the game, as "+N"
  Ref<NewBestCelebration> newBest;  // played when the game beat the best score

  static constexpr const char* kBestCaption = "BEST";
  // Two lines, so it keeps to the badge's caption field at every text size.
  static constexpr const char* kDayBestCaption = "DAY'S\nBEST";

  // Each showing says the result and celebrates a new best.
  void onEnable() override;
  void update() override;
  void remap(const CloneMap& map) override;

  // Activates the popup and waits one frame.
  FrameTask Show();
  void Hide();

  // "Game over. Score 40. Best 120", or "Game over. New best score: 130"; after a daily
  // the best is the day's: "Game over. Score 40. Day's best 120".
  static std::string resultAnnouncement(int score, int best, bool newBest, bool daily = false);

 private:
  // The daily game whose result is shown, read as the popup opens.
  struct DailyResultShown {
    std::string date;  // empty after a classic game
    bool ranked = false;
    int dayBest = 0;
  } daily_;
};

}  // namespace tamrix
