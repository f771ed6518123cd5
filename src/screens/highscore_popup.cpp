#include "screens/highscore_popup.h"

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace tamrix {

void HighscorePopup::awake() {
  rect = sceneObject().getComponent<RectTransform>();
  if (rect) originalScale = rect->localScale();
}

void HighscorePopup::remap(const CloneMap& map) { map.remap(rect); }

FrameTask HighscorePopup::DOPopUp() {
  Ref<HighscorePopup> self(this);
  if (rect) rect->setLocalScale({0, 0, 0});
  co_await startTask(DOEnlarge());
  co_await waitSeconds(kHoldSeconds);
  if (!self) co_return;
  co_await self->startTask(self->DOCollapse());
  if (self) self->sceneObject().setActive(false);
}

FrameTask HighscorePopup::DOEnlarge() { return resizeTo(originalScale); }

FrameTask HighscorePopup::DOCollapse() { return resizeTo({0, 0, 0}); }

FrameTask HighscorePopup::resizeTo(Vec3 targetScale) {
  Ref<RectTransform> r = rect;  // held across the waits, not read through this
  if (!r) co_return;
  const Vec3 startScale = r->localScale();
  float t = 0;
  while (t < 1) {
    r->setLocalScale(startScale + (targetScale - startScale) * t);
    t += Time::deltaTime() / kResizeSeconds;
    if (t >= 1) {
      r->setLocalScale(targetScale);
      co_return;
    }
    co_await endOfFrame();
    if (!r) co_return;
  }
}

}  // namespace tamrix
