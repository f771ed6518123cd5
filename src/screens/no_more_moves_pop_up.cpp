#include "screens/no_more_moves_pop_up.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_graph/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/task/tween.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "session/play_options.h"

namespace tamrix {

void NoMoreMovesPopUp::remap(const CloneMap& map) { map.remap(backgroundOverlay, noMoreMovesTextRect); }

FrameTask NoMoreMovesPopUp::Show() {
  sceneObject().setActive(true);
  Services::announcer().announce(kSpokenText);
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
  if (PlayOptions::reduceMotion()) {
    co_await startTask(FadeInPlace(rect));
    co_return;
  }
  rect->anchoredPosition = {kSlideOffset, 0};
  // Each move belongs to the popup: if it is hidden meanwhile, the slide ends there.
  co_await startTask(MoveFromToTarget(rect, startPosition, centerPoint, VelocityChangeType::decrease));
  co_await startTask(MoveFromToTarget(rect, centerPoint, endPosition, VelocityChangeType::increase));
}

Vec3 NoMoreMovesPopUp::slideStep(Vec3 position, Vec3 startPosition, Vec3 targetPosition,
                                 VelocityChangeType velocityChangeType, float deltaTime) {
  float velocity = 0;
  if (velocityChangeType == VelocityChangeType::decrease)
    velocity = kVelocityMultiplier * distance(position, targetPosition);
  else if (velocityChangeType == VelocityChangeType::increase)
    velocity = kVelocityMultiplier * distance(position, startPosition);
  velocity = std::max(velocity, kMinVelocity);
  const Vec3 toTarget = targetPosition - position;
  const float remaining = toTarget.length();
  const float reach = velocity * deltaTime;
  return remaining <= reach ? targetPosition : position + toTarget * (reach / remaining);
}

FrameTask NoMoreMovesPopUp::MoveFromToTarget(Ref<RectTransform> objectToMove, Vec3 startPosition, Vec3 targetPosition,
                                             VelocityChangeType velocityChangeType) {
  while (objectToMove && !(objectToMove->anchoredPosition == targetPosition.xy())) {
    objectToMove->anchoredPosition = slideStep(objectToMove->anchoredPosition, startPosition, targetPosition,
                                               velocityChangeType, Time::deltaTime())
                                         .xy();
    co_await endOfFrame();
  }
}

// Reduced motion: the panel stands in the middle and fades in and out over the frames the
// slide would take, so the game's end keeps its timing; its alpha follows how near the
// middle the sliding panel would be.
FrameTask NoMoreMovesPopUp::FadeInPlace(Ref<RectTransform> rect) {
  rect->anchoredPosition = {0, 0};
  SceneObject& o = rect->sceneObject();
  Ref<CanvasGroup> group = o.getComponent<CanvasGroup>() ? o.getComponent<CanvasGroup>()
                                                         : &o.addComponent<CanvasGroup>();
  const Vec3 ends[] = {{kSlideOffset, 0, 0}, {0, 0, 0}, {-kSlideOffset, 0, 0}};
  for (int leg = 0; leg < 2; ++leg) {
    const VelocityChangeType type = leg == 0 ? VelocityChangeType::decrease : VelocityChangeType::increase;
    for (Vec3 at = ends[leg]; rect && group && !(at.xy() == ends[leg + 1].xy());) {
      at = slideStep(at, ends[leg], ends[leg + 1], type, Time::deltaTime());
      group->alpha = 1 - std::min(1.0f, std::abs(at.x) / kSlideOffset);
      co_await endOfFrame();
    }
  }
  if (group) group->alpha = 1;
}

FrameTask NoMoreMovesPopUp::DOFadeIn(Ref<CanvasGroup> renderer) {
  if (!renderer) co_return;
  renderer->alpha = 0;
  const float alphaBeforeFade = renderer->alpha;
  const float alphaAfterFade = 1;
  co_await nested(tween(
      renderer, alphaBeforeFade, alphaAfterFade, fadeInDuration,
      [](CanvasGroup& g, float newAlpha) { g.alpha = newAlpha; }, TweenOrder::writeThenStep));
  // Full alpha is written before the frame is drawn, and the fade ends with that frame.
  if (renderer) co_await endOfFrame();
}

}  // namespace tamrix
