#pragma once
// GameOverGUI: the fuller game-over screen with score, best score and special points, a
// preview picture of the finished board, and rate, get-coins, shop and play buttons.
// GUIManager can show it; no flow of the game does.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"

namespace tamrix {

class Button;
class Image;
class RawImage;
class Text;

class GameOverGUI : public ComponentOf<GameOverGUI> {
 public:
  Ref<Text> scoreText;
  Ref<Text> highScoreText;
  Ref<Text> diamondText;
  Ref<Text> coinText;  // shows what the scene gives it
  Ref<Button> GetCoinButton;
  Ref<RawImage> screenshotPreviewImage;
  Ref<Image> rateImage;

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;

  // Captures the board and shows it in the preview; restarted by every enable.
  FrameTask SetScreenshotPreviewImage();

  void OnRateButtonClick();
  void OnGetCoinButtonClick();
  // Closes this screen and opens the shop; with no shop in the scene the screen stays.
  void OnBallShopClick();
  // Reloads the running scene at the end of the frame.
  void OnPlayButtonClick();
  void Deactivate();

  // The preview capture has begun and not yet finished.
  bool capturing() const { return previewTask_.running(); }

 private:
  TaskSlot previewTask_;
};

}  // namespace tamrix
