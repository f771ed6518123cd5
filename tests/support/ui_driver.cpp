/*
 * Drives the game through the engine's input queue, stepping one frame after each pushed event.
 */
#include "support/ui_driver.h"

#include "platform/ui/rect_transform.h"

namespace tamrix::test {

bool click(HeadlessEngine& h, const std::string& objectName, int finger) {
  SceneObject* o = h.findObject(objectName);
  const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
  if (!rt || !rt->canvas()) return false;
  // Read once, so the release lands where the press did even if the widget moves in between.
  const Vec2 at = rt->screenCenter();
  h.engine().input().push({InputEvent::Kind::FingerDown, finger, at});
  h.step();
  h.engine().input().push({InputEvent::Kind::FingerUp, finger, at});
  h.step();
  return true;
}

void pressKey(HeadlessEngine& h, int key) {
  h.engine().input().push({InputEvent::Kind::KeyDown, key, {}});
  h.step();
}

}  // namespace tamrix::test
