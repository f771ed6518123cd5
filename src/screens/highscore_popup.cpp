/*
 * Runs the popup as one chain of tasks: DOPopUp sets the starting look, then waits for DOEnlarge,
 * the hold and DOCollapse in turn. Both resizing steps go through resizeTo, which reads
 * PlayOptions anew and animates either the scale or the alpha, from its current value. The scale
 * read in awake is the size the popup grows to.
 */
#include "screens/highscore_popup.h"

#include "platform/render/render_backend.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/task/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/prepare_to_show.h"
#include "session/play_options.h"

namespace tamrix {

void HighscorePopup::awake() {
  rect = sceneObject().getComponent<RectTransform>();
  if (rect) originalScale = rect->localScale();
}

void HighscorePopup::remap(const CloneMap& map) { map.remap(rect); }

FrameTask HighscorePopup::DOPopUp() {
  Ref<HighscorePopup> self(this);
  if (rect) rect->setLocalScale(PlayOptions::reduceMotion() ? originalScale : Vec3{0, 0, 0});
  // Alpha goes back to 1 when the popup will grow, since an earlier collapse with reduced motion
  // leaves it at 0.
  if (rect) group().alpha = PlayOptions::reduceMotion() ? 0.0f : 1.0f;
  co_await startTask(DOEnlarge());
  co_await waitSeconds(kHoldSeconds);
  // The popup may be gone after the wait, so the Ref is tested before a member is used.
  if (!self) co_return;
  co_await self->startTask(self->DOCollapse());
  if (self) self->sceneObject().setActive(false);
}

void HighscorePopup::prepareFirstShow(const Canvas& canvas) { prepareToShow(sceneObject(), canvas); }

FrameTask HighscorePopup::DOEnlarge() { return resizeTo(originalScale); }

FrameTask HighscorePopup::DOCollapse() { return resizeTo({0, 0, 0}); }

// With reduced motion the popup fades in and out at its own size instead.
CanvasGroup& HighscorePopup::group() {
  SceneObject& o = rect->sceneObject();
  if (CanvasGroup* g = o.getComponent<CanvasGroup>()) return *g;
  return o.addComponent<CanvasGroup>();
}

FrameTask HighscorePopup::resizeTo(Vec3 targetScale) {
  if (rect && PlayOptions::reduceMotion()) {
    // Zero scale means closing, so it becomes alpha 0; another target becomes 1.
    const float target = targetScale == Vec3{0, 0, 0} ? 0.0f : 1.0f;
    return tween(
        Ref<CanvasGroup>(&group()), group().alpha, target, kResizeSeconds, [](CanvasGroup& g, float a) { g.alpha = a; },
        TweenOrder::writeThenStep);
  }
  // From the scale it has now; the first value written is that scale itself.
  const Vec3 startScale = rect ? rect->localScale() : Vec3{};
  return tween(
      rect, startScale, targetScale, kResizeSeconds, [](RectTransform& r, Vec3 v) { r.setLocalScale(v); },
      TweenOrder::writeThenStep);
}

}  // namespace tamrix
