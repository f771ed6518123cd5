#pragma once
// TutorialHand: the guiding hand. It fades in over the piece to drag, glides to where the
// finger must go, fades out and starts again, until the player takes the piece. Every
// fade and glide is a task of the hand, so stopping the hand's tasks stops the loop too.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class SpriteRenderer;

class TutorialHand : public ComponentOf<TutorialHand> {
 public:
  Ref<SpriteRenderer> sr;         // the first sprite on the hand or its active children
  Color originalColor;            // what a fade-in ends on
  float fadeDuration = 0;         // authored: seconds of one fade
  float translationVelocity = 0;  // authored: seconds of one glide (a duration, not a speed)

  void awake() override;
  void remap(const CloneMap& map) override;

  // Stops a running loop and starts a new one (the manager, once per step shown).
  void Guide(Vec3 startPos, Vec3 endPos);
  // The loop runs: the hand is showing the step's move.
  bool guiding() const { return guide_.running(); }
  FrameTask MoveAndFade(Vec3 startPos, Vec3 endPos);
  FrameTask DOFadeIn();
  FrameTask DOFadeOut();
  FrameTask DOFade(Color startColor, Color endColor, float duration);
  FrameTask LerpTowardsTarget(Vec3 startPos, Vec3 endPos, float duration);
  void SetTransparent();
  // The player took the piece: the loop ends and the hand stays invisible.
  void StopMoveAndHide();

 private:
  TaskHandle guide_;
  Color color() const;
  void setColor(Color c);
};

}  // namespace tamrix
