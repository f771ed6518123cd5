#pragma once
// GameOverPopUp: the popup that closes a game with its final score and the best score.
// Leaving it is the job of the home and restart button components placed on it.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class CanvasGroup;
class Text;

class GameOverPopUp : public ComponentOf<GameOverPopUp> {
 public:
  float fadeInDuration = 0;  // scene value; nothing reads it
  Ref<CanvasGroup> backgroundOverlay;  // scene value; nothing reads it
  Ref<Text> highScoreText;
  Ref<Text> scoreText;
  Ref<Text> coinsText;  // the special points earned in the game, as "+N"

  void update() override;
  void remap(const CloneMap& map) override;

  // Activates the popup and waits one frame.
  FrameTask Show();
  void Hide();
};

}  // namespace tamrix
