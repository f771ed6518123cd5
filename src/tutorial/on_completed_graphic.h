#pragma once
// OnCompletedGraphic: a tutorial's completion graphic; it zooms in from nothing when the
// tutorial's last step is done.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class RectTransform;

class OnCompletedGraphic : public ComponentOf<OnCompletedGraphic> {
 public:
  static constexpr float kZoomSeconds = 0.2f;

  Ref<RectTransform> rect;  // its own, taken when created
  Vec3 originalScale{1, 1, 1};

  void awake() override;
  void remap(const CloneMap& map) override;

  void Show();
  void Hide();
  // Run as a task of whoever starts it; ends on exactly originalScale.
  FrameTask ZoomIn();
};

}  // namespace tamrix
