#pragma once
// Pointer events for widgets. A press goes to the topmost raycast-target widget under it;
// the event goes to the nearest object at or above the hit widget that has a
// PointerHandler component, to all its enabled handlers. The release goes to the same
// handlers, wherever the finger is lifted.
#include "platform/core/math.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class SceneObject;

struct PointerEvent {
  int fingerId = 0;
  Vec2 position;                 // screen pixels, y down, where it happened
  Vec2 pressPosition;            // where the press began
  Ref<SceneObject> pressTarget;  // the widget object the press hit
  Ref<SceneObject> current;      // the widget object under the finger now (release: where it ended)
  bool canceled = false;         // the touch was canceled (pause, focus loss): no click follows
};

// Mixed into a component: class ReviewButton : public ComponentOf<ReviewButton>, public PointerHandler
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
};

}  // namespace tamrix
