#pragma once
// GUIWindow: base of windows that open and close with an animation. Opening grows the
// panel from nothing to its resting scale while the overlay behind it fades in; closing
// shrinks the panel while the overlay fades out, then deactivates the window. With reduced
// motion (PlayOptions) the panel fades in and out at its resting size instead.
//
// Wiring: set `window` (the panel's RectTransform) and `backgroundOverlay` (a CanvasGroup
// behind it) when building the scene. A control opens the window with OnOpenButtonClick()
// (or by starting Show() on any active object: the window may be inactive), and the
// window's close button calls OnExitButtonClick(). Animations run on game time.
//
// Repeated requests are safe: Show on an open window and Hide on a closed or closing one
// are ignored, and each accepted request first stops the window's running animations.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"

namespace tamrix {

class RectTransform;
class CanvasGroup;

class GUIWindow : public ComponentOf<GUIWindow> {
 public:
  float showAnimationDuration = 0.12f;
  Ref<RectTransform> window;
  Ref<CanvasGroup> backgroundOverlay;
  Vec3 originalRotation{};
  Vec3 originalScale{1, 1, 1};

  void awake() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;

  // Opening animation: activates the window, starts the grow and fade on it, waits one frame.
  FrameTask Show();
  // Closing animation: shrink and fade, deactivate after the fade, wait one frame.
  FrameTask Hide();
  // The close button's handler: Hide() as a task of the window.
  void OnExitButtonClick();
  // An open button's handler: the opening steps of Show() at once.
  void OnOpenButtonClick();

  // Open: active and not closing.
  bool isOpen() const;
  bool isClosing() const { return !closeFade_.empty(); }
  // The overlay alpha the window opens to, taken from the overlay when the window is created.
  float restingOverlayAlpha() const { return restingAlpha_; }

  // Linear interpolations on scaled game time; a zero duration lands on the end value.
  FrameTask DOScaleUiRect(Ref<RectTransform> rectToScale, Vec3 start, Vec3 end, float duration);
  FrameTask DORotateUiRect(Ref<RectTransform> rectToRotate, Vec3 start, Vec3 end, float duration);
  FrameTask DOFadeUiElement(Ref<CanvasGroup> rendererToFade, float startAlpha, float endAlpha, float duration);

 private:
  bool beginShow();
  bool beginHide();
  void stopAnimations();
  CanvasGroup& panelGroup();

  float restingAlpha_ = 1;
  // Slots start empty in a copy: a cloned window runs none of the original's animations.
  TaskSlot scaleTask_, fadeTask_, hideTask_;
  // The closing fade, held from an accepted close until the window is deactivated or opened
  // again: the window is closing while it holds one.
  TaskSlot closeFade_;
};

}  // namespace tamrix
