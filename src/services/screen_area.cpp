/*
 * Projects the collider's world corners to screen pixels once, on awake; the stored corners and
 * size do not follow later camera or collider movement, while GetBounds asks the collider afresh.
 */
#include "services/screen_area.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void ScreenArea::awake() {
  boxColl = sceneObject().getComponent<BoxCollider2D>();
  const Camera* camera = Camera::main();
  // Without a collider or a main camera the size stays 0.
  if (!boxColl || !camera) return;
  const Bounds2 b = boxColl->bounds();
  auto screen = [&](float x, float y) { return camera->worldToScreen({x, y, 0}); };
  // World y grows upwards, so the top corners take max.y.
  topLeft = screen(b.min.x, b.max.y);
  topRight = screen(b.max.x, b.max.y);
  bottomLeft = screen(b.min.x, b.min.y);
  bottomRight = screen(b.max.x, b.min.y);
  width = static_cast<std::int32_t>(distance(topLeft, topRight));
  height = static_cast<std::int32_t>(distance(bottomLeft, topLeft));
}

void ScreenArea::remap(const CloneMap& map) { map.remap(boxColl); }

Bounds2 ScreenArea::GetBounds() const { return boxColl ? boxColl->bounds() : Bounds2{}; }

}  // namespace tamrix
