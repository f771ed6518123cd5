/*
 * Runs the banner as two tasks side by side: a fade of the overlay and a slide of the text in two
 * moves. Show() waits for the slide only, so its end marks the end of the banner even if the fade
 * is longer. Both tasks work on objects that may be missing or vanish, and then simply end.
 */
#include "screens/no_more_moves_pop_up.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/task/tween.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace tamrix {

void NoMoreMovesPopUp::remap(const CloneMap& map) {
  map.remap(backgroundOverlay);
  map.remap(noMoreMovesTextRect);
}

FrameTask NoMoreMovesPopUp::Show() {
  sceneObject().setActive(true);
  // The fade is the popup's own task: hiding the banner stops a fade still running.
  (void)startTask(DOFadeIn(backgroundOverlay));
  co_await nested(DOAnimateNoMoreMovesTextRect());
}

void NoMoreMovesPopUp::Hide() { sceneObject().setActive(false); }

FrameTask NoMoreMovesPopUp::DOAnimateNoMoreMovesTextRect() {
  const Vec3 startPosition{kSlideOffset, 0, 0};
  const Vec3 centerPoint{0, 0, 0};
  const Vec3 endPosition = startPosition * -1;
  Ref<RectTransform> rect = noMoreMovesTextRect;
  if (!rect) co_return;
  rect->anchoredPosition = {kSlideOffset, 0};
  // Each move belongs to the popup: if it is hidden meanwhile, the slide ends there.
  co_await startTask(MoveFromToTarget(rect, startPosition, centerPoint, VelocityChangeType::decrease));
  co_await startTask(MoveFromToTarget(rect, centerPoint, endPosition, VelocityChangeType::increase));
}

// Speed follows distance, at three times the units per second. Sliding in from 250, the text
// starts at 750 and slows to the minimum of 50 about 17 units before the centre; sliding out, it
// gains speed the same way.
FrameTask NoMoreMovesPopUp::MoveFromToTarget(Ref<RectTransform> objectToMove, Vec3 startPosition,
                                             Vec3 targetPosition, VelocityChangeType velocityChangeType) {
  float velocity = 0;
  while (objectToMove && !(objectToMove->anchoredPosition == targetPosition.xy())) {
    const Vec3 position = objectToMove->anchoredPosition;
    if (velocityChangeType == VelocityChangeType::decrease)
      velocity = kVelocityMultiplier * distance(position, targetPosition);
    else if (velocityChangeType == VelocityChangeType::increase)
      velocity = kVelocityMultiplier * distance(position, startPosition);
    // Without this minimum the outward move would have speed 0 at its own start and never leave
    // it, and the inward one would creep ever slower.
    velocity = std::max(velocity, kMinVelocity);

    const Vec3 toTarget = targetPosition - position;
    const float remaining = toTarget.length();
    const float reach = velocity * Time::deltaTime();
    // The last step lands exactly on the target, which the loop's equality test relies on. At
    // speed 750 and a frame of 0.02 seconds the reach is 15, so 250 becomes 235.
    const Vec3 next = remaining <= reach ? targetPosition : position + toTarget * (reach / remaining);
    objectToMove->anchoredPosition = next.xy();
    co_await endOfFrame();
  }
}

FrameTask NoMoreMovesPopUp::DOFadeIn(Ref<CanvasGroup> renderer) {
  if (!renderer) co_return;
  renderer->alpha = 0;
  const float alphaBeforeFade = renderer->alpha;
  const float alphaAfterFade = 1;
  co_await nested(tween(renderer, alphaBeforeFade, alphaAfterFade, fadeInDuration,
                        [](CanvasGroup& g, float newAlpha) { g.alpha = newAlpha; }, TweenOrder::writeThenStep));
  // Full alpha is written before the frame is drawn, and the fade ends with that frame.
  if (renderer) co_await endOfFrame();
}

}  // namespace tamrix
