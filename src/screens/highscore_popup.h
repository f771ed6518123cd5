#pragma once
// HighscorePopup: a small panel that announces a new best score: it grows from nothing,
// stays three seconds, shrinks away and deactivates itself. DOPopUp needs the popup
// active when it starts (it does not activate it).
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class Canvas;
class CanvasGroup;
class RectTransform;

class HighscorePopup : public ComponentOf<HighscorePopup> {
 public:
  static constexpr float kResizeSeconds = 0.2f;
  static constexpr float kHoldSeconds = 3.0f;

  Ref<RectTransform> rect;
  Vec3 originalScale{1, 1, 1};

  void awake() override;
  void remap(const CloneMap& map) override;

  void PopUp() {}
  FrameTask DOPopUp();
  FrameTask DOEnlarge();
  FrameTask DOCollapse();

  // Rasterizes its texts at the size `canvas` draws them and has the drawing backend make
  // its textures now, so that its first show (the frame of a scoring drop) makes neither.
  void prepareFirstShow(const Canvas& canvas);

 private:
  FrameTask resizeTo(Vec3 targetScale);
  CanvasGroup& group();
};

}  // namespace tamrix
