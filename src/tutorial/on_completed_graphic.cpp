#include "tutorial/on_completed_graphic.h"

#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "session/play_options.h"

namespace tamrix {

void OnCompletedGraphic::awake() {
  rect = sceneObject().getComponent<RectTransform>();
  originalScale = transform().localScale();
}

void OnCompletedGraphic::remap(const CloneMap& map) { map.remap(rect); }

void OnCompletedGraphic::Show() { sceneObject().setActive(true); }
void OnCompletedGraphic::Hide() { sceneObject().setActive(false); }

FrameTask OnCompletedGraphic::ZoomIn() {
  // Owned by the canvas: this graphic is checked after every wait.
  Ref<OnCompletedGraphic> self = this;
  const Vec3 target = originalScale;
  transform().setLocalScale({0, 0, 0});
  // Reduced motion: no zoom, the graphic is there at once.
  float t = PlayOptions::reduceMotion() ? 1 : 0;
  for (;;) {
    if (!self) co_return;
    self->transform().setLocalScale(lerp(Vec3{0, 0, 0}, target, clamp01(t)));
    t += Time::deltaTime() / kZoomSeconds;
    if (t >= 1) self->transform().setLocalScale(target);
    co_await endOfFrame();
    if (t >= 1) co_return;
  }
}

}  // namespace tamrix
