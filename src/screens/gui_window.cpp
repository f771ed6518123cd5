#include "screens/gui_window.h"

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace tamrix {
namespace {

// One step of the shared progress rule. A duration of 0 (or less) lands on the end at
// once, even on a frame with no time, instead of dividing 0 by 0.
float advance(float t, float duration) {
  if (duration <= 0) return 1;
  return t + Time::deltaTime() / duration;
}

}  // namespace

GUIWindow::GUIWindow(const GUIWindow& o)
    : ComponentOf(o),
      showAnimationDuration(o.showAnimationDuration),
      window(o.window),
      backgroundOverlay(o.backgroundOverlay),
      originalRotation(o.originalRotation),
      originalScale(o.originalScale),
      restingAlpha_(o.restingAlpha_) {}

void GUIWindow::awake() {
  if (window) {
    originalScale = window->localScale();
    originalRotation = window->localEulerAngles();
  }
  // The overlay ends every close at 0, so the alpha to open to is the authored one.
  if (backgroundOverlay) restingAlpha_ = backgroundOverlay->alpha;
}

void GUIWindow::onDisable() {
  // The engine stops our tasks on deactivation; a close cut short that way is over too.
  closing_ = false;
}

void GUIWindow::remap(const CloneMap& map) {
  map.remap(window);
  map.remap(backgroundOverlay);
}

bool GUIWindow::isOpen() const { return sceneObject().activeSelf() && !closing_; }

void GUIWindow::stopAnimations() {
  stopTask(scaleTask_);
  stopTask(fadeTask_);
  stopTask(hideTask_);
  scaleTask_ = fadeTask_ = hideTask_ = TaskHandle();
}

bool GUIWindow::beginShow() {
  if (isOpen()) return false;  // a second open click must not restart a shown window
  ++epoch_;
  stopAnimations();
  closing_ = false;
  sceneObject().setActive(true);
  if (!isActiveInScene()) return true;  // a parent is inactive: nothing can animate
  scaleTask_ = startTask(DOScaleUiRect(window, Vec3{0, 0, 0}, originalScale, showAnimationDuration));
  fadeTask_ = startTask(DOFadeUiElement(backgroundOverlay, 0, restingAlpha_, showAnimationDuration));
  return true;
}

TaskHandle GUIWindow::beginHide() {
  if (!sceneObject().activeSelf() || closing_ || !isActiveInScene()) return {};
  ++epoch_;
  stopAnimations();
  closing_ = true;
  const Vec3 scale = window ? window->localScale() : Vec3{0, 0, 0};
  const float alpha = backgroundOverlay ? backgroundOverlay->alpha : 0.0f;
  scaleTask_ = startTask(DOScaleUiRect(window, scale, Vec3{0, 0, 0}, showAnimationDuration));
  fadeTask_ = startTask(DOFadeUiElement(backgroundOverlay, alpha, 0, showAnimationDuration));
  return fadeTask_;
}

FrameTask GUIWindow::Show() {
  if (!beginShow()) co_return;
  co_await nextFrame();
}

FrameTask GUIWindow::Hide() {
  Ref<GUIWindow> self(this);
  TaskHandle fade = beginHide();
  if (fade.empty()) co_return;
  const unsigned epoch = epoch_;
  co_await fade;  // a Show in between stops the fade, and this never goes on
  if (!self || self->epoch_ != epoch) co_return;
  self->closing_ = false;
  self->sceneObject().setActive(false);
  co_await nextFrame();
}

void GUIWindow::OnExitButtonClick() {
  if (!sceneObject().activeSelf() || closing_) return;
  TaskHandle h = startTask(Hide());
  if (h.running()) hideTask_ = h;
}

void GUIWindow::OnOpenButtonClick() { beginShow(); }

FrameTask GUIWindow::DOScaleUiRect(Ref<RectTransform> rectToScale, Vec3 start, Vec3 end, float duration) {
  float t = 0;
  while (t < 1) {
    t = advance(t, duration);
    if (!rectToScale) co_return;
    if (t >= 1) {
      rectToScale->setLocalScale(end);
      co_return;
    }
    rectToScale->setLocalScale(start + (end - start) * t);
    co_await endOfFrame();
  }
}

FrameTask GUIWindow::DORotateUiRect(Ref<RectTransform> rectToRotate, Vec3 start, Vec3 end, float duration) {
  float t = 0;
  while (t < 1) {
    t = advance(t, duration);
    if (!rectToRotate) co_return;
    if (t >= 1) {
      rectToRotate->setLocalEulerAngles(end);
      co_return;
    }
    rectToRotate->setLocalEulerAngles(start + (end - start) * t);
    co_await endOfFrame();
  }
}

FrameTask GUIWindow::DOFadeUiElement(Ref<CanvasGroup> rendererToFade, float startAlpha, float endAlpha,
                                     float duration) {
  float t = 0;
  while (t < 1) {
    t = advance(t, duration);
    if (!rendererToFade) co_return;
    if (t >= 1) {
      rendererToFade->alpha = endAlpha;
      co_return;
    }
    const float newAlpha = startAlpha + (endAlpha - startAlpha) * t;
    rendererToFade->alpha = newAlpha;
    co_await endOfFrame();
  }
}

}  // namespace tamrix
