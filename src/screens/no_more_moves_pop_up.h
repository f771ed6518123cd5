#pragma once
// NoMoreMovesPopUp: the banner that ends a game. An overlay fades in while the text panel
// slides in from the right, slowing down towards the centre, then slides out to the left,
// speeding up; with reduced motion it fades in and out in the middle over the same frames.
// The game-over routine runs Show() to its end and then calls Hide().
#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class CanvasGroup;
class RectTransform;

class NoMoreMovesPopUp : public ComponentOf<NoMoreMovesPopUp> {
 public:
  enum class VelocityChangeType : std::int32_t { constant = 0, increase = 1, decrease = 2 };

  static constexpr float kVelocityMultiplier = 3;
  static constexpr float kMinVelocity = 50;  // anchored-position units per second
  static constexpr float kSlideOffset = 250;
  static constexpr const char* kSpokenText = "No more moves";

  float fadeInDuration = 0;
  Ref<CanvasGroup> backgroundOverlay;
  Ref<RectTransform> noMoreMovesTextRect;

  void remap(const CloneMap& map) override;

  // Activates the banner, starts the fade alongside and runs the slide nested.
  FrameTask Show();
  void Hide();
  FrameTask DOAnimateNoMoreMovesTextRect();
  FrameTask MoveFromToTarget(Ref<RectTransform> objectToMove, Vec3 startPosition, Vec3 targetPosition,
                             VelocityChangeType velocityChangeType);
  FrameTask DOFadeIn(Ref<CanvasGroup> renderer);
  // One frame of the slide: where a panel at `position` is `deltaTime` later.
  static Vec3 slideStep(Vec3 position, Vec3 startPosition, Vec3 targetPosition, VelocityChangeType velocityChangeType,
                        float deltaTime);

 private:
  FrameTask FadeInPlace(Ref<RectTransform> rect);
};

}  // namespace tamrix
