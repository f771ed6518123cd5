#include "screens/gui_window.h"

#include "platform/scene_graph/scene_object.h"
#include "platform/task/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "session/play_options.h"

namespace tamrix {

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
  // (A disabled component keeps its tasks: the fade runs on, only the mark goes.)
  closeFade_.detach();
}

void GUIWindow::remap(const CloneMap& map) { map.remap(window, backgroundOverlay); }

// The panel's own group, made when first needed: with reduced motion the panel fades
// instead of growing and shrinking.
CanvasGroup& GUIWindow::panelGroup() {
  SceneObject& o = window->sceneObject();
  if (CanvasGroup* g = o.getComponent<CanvasGroup>()) return *g;
  return o.addComponent<CanvasGroup>();
}

bool GUIWindow::isOpen() const { return sceneObject().activeSelf() && !isClosing(); }

void GUIWindow::stopAnimations() {
  scaleTask_.stop();
  fadeTask_.stop();
  closeFade_.stop();
  hideTask_.stop();
}

bool GUIWindow::beginShow() {
  if (isOpen()) return false;  // a second open click must not restart a shown window
  stopAnimations();
  sceneObject().setActive(true);
  if (!isActiveInScene()) return true;  // a parent is inactive: nothing can animate
  if (PlayOptions::reduceMotion() && window) {
    window->setLocalScale(originalScale);
    scaleTask_ = startTask(DOFadeUiElement(&panelGroup(), 0, 1, showAnimationDuration));
  } else {
    if (window) panelGroup().alpha = 1;  // after a close with reduced motion
    scaleTask_ = startTask(DOScaleUiRect(window, Vec3{0, 0, 0}, originalScale, showAnimationDuration));
  }
  fadeTask_ = startTask(DOFadeUiElement(backgroundOverlay, 0, restingAlpha_, showAnimationDuration));
  return true;
}

bool GUIWindow::beginHide() {
  if (!sceneObject().activeSelf() || isClosing() || !isActiveInScene()) return false;
  stopAnimations();
  const Vec3 scale = window ? window->localScale() : Vec3{0, 0, 0};
  const float alpha = backgroundOverlay ? backgroundOverlay->alpha : 0.0f;
  if (PlayOptions::reduceMotion() && window)
    scaleTask_ = startTask(DOFadeUiElement(&panelGroup(), panelGroup().alpha, 0, showAnimationDuration));
  else
    scaleTask_ = startTask(DOScaleUiRect(window, scale, Vec3{0, 0, 0}, showAnimationDuration));
  closeFade_ = startTask(DOFadeUiElement(backgroundOverlay, alpha, 0, showAnimationDuration));
  return true;
}

FrameTask GUIWindow::Show() {
  if (!beginShow()) co_return;
  co_await nextFrame();
}

FrameTask GUIWindow::Hide() {
  if (!beginHide()) co_return;
  // The fade is the window's: a Show in between, or the window going, stops it, and this
  // never goes on; so the window is alive and still closing here.
  co_await closeFade_;
  closeFade_.detach();
  sceneObject().setActive(false);
  co_await nextFrame();
}

void GUIWindow::OnExitButtonClick() {
  if (!sceneObject().activeSelf() || isClosing()) return;
  hideTask_ = startTask(Hide());
}

void GUIWindow::OnOpenButtonClick() { beginShow(); }

FrameTask GUIWindow::DOScaleUiRect(Ref<RectTransform> rectToScale, Vec3 start, Vec3 end, float duration) {
  return tween(std::move(rectToScale), start, end, duration, [](RectTransform& r, Vec3 v) { r.setLocalScale(v); });
}

FrameTask GUIWindow::DORotateUiRect(Ref<RectTransform> rectToRotate, Vec3 start, Vec3 end, float duration) {
  return tween(std::move(rectToRotate), start, end, duration,
               [](RectTransform& r, Vec3 v) { r.setLocalEulerAngles(v); });
}

FrameTask GUIWindow::DOFadeUiElement(Ref<CanvasGroup> rendererToFade, float startAlpha, float endAlpha,
                                     float duration) {
  return tween(std::move(rendererToFade), startAlpha, endAlpha, duration,
               [](CanvasGroup& g, float newAlpha) { g.alpha = newAlpha; });
}

}  // namespace tamrix
