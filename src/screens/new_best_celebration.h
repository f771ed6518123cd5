#pragma once
// NewBestCelebration: the result screen's "New best!" — a banner over the title that pops up
// with a short burst of blocks flying out of it. With calmer motion the banner fades in and
// nothing flies.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"

namespace tamrix {

class CanvasGroup;
class RectTransform;
class SceneObject;

class NewBestCelebration : public ComponentOf<NewBestCelebration> {
 public:
  static constexpr float kBannerSeconds = 0.3f;
  static constexpr float kBurstSeconds = 0.9f;
  static constexpr float kBurstReach = 300;  // canvas units the blocks fly out
  static constexpr float kBurstFall = 160;   // and drop by the end

  // --- authored -------------------------------------------------------------------------
  Ref<RectTransform> banner;                  // its CanvasGroup fades it
  Ref<SceneObject> title;                     // hidden while the banner stands over it
  std::vector<Ref<RectTransform>> particles;  // start hidden at the banner's centre

  void remap(const CloneMap& map) override;
  void onDisable() override;

  void Play();
  void Hide();
  // The banner is up (or on its way).
  bool shown() const;
  bool bursting() const { return task_.running(); }

 private:
  FrameTask DOPlay(bool calm);
  TaskSlot task_;
};

}  // namespace tamrix
