#pragma once
// GameOverPopUp: the popup that closes a game with its final score and the best score.
// Leaving it is the job of the home and restart button components placed on it.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class CanvasGroup;
class NewBestCelebration;
class Text;

class GameOverPopUp : public ComponentOf<GameOverPopUp> {
 public:
  float fadeInDuration = 0;  // scene value; nothing reads it
  Ref<CanvasGroup> backgroundOverlay;  // scene value; nothing reads it
  Ref<Text> highScoreText;
  Ref<Text> scoreText;
  Ref<Text> coinsText;  // the special points earned in the game, as "+N"
  Ref<NewBestCelebration> newBest;  // played when the game beat the best score

  // Each showing says the result and celebrates a new best.
  void onEnable() override;
  void update() override;
  void remap(const CloneMap& map) override;

  // Activates the popup and waits one frame.
  FrameTask Show();
  void Hide();

  // "Game over. Score 40. Best 120", or "Game over. New best score: 130".
  static std::string resultAnnouncement(int score, int best, bool newBest);
};

}  // namespace tamrix
