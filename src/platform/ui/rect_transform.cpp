/*
 * Answers layout questions about one widget by computing its frame afresh on each call, so results
 * follow changes to anchors or parents at once. The screen queries all start from the frame's four
 * corners, and the bounds, centre and world corners are derived from them. Outside a canvas the
 * corners are all zero.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace tamrix {

Vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vec3 s) { transform().setLocalScale(s); }
Vec3 RectTransform::localEulerAngles() const { return {0, 0, transform().localEulerZ()}; }
void RectTransform::setLocalEulerAngles(Vec3 d) { transform().setLocalEulerZ(d.z); }

Canvas* RectTransform::canvas() const { return canvasOf(sceneObject()); }

UiRect RectTransform::rect() const {
  UiFrame f;
  if (frameOf(sceneObject(), f)) return f.rect;
  // Outside any canvas: the anchors span nothing.
  return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Vec2 RectTransform::size() const {
  const UiRect r = rect();
  return {r.width, r.height};
}

void RectTransform::setSize(Vec2 target) {
  const Vec2 now = size();
  // Only the difference is added, so the anchors' share stays out: with sizeDelta 50 and a width
  // of 250, asking for 300 gives sizeDelta 100.
  sizeDelta = {sizeDelta.x + target.x - now.x, sizeDelta.y + target.y - now.y};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  UiFrame f;
  if (!frameOf(sceneObject(), f)) return {};
  return cornersOf(f);
}

RectF RectTransform::screenRect() const {
  const auto q = screenCorners();
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (const Vec2& p : q) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screenCenter() const {
  const auto q = screenCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre under rotation as well.
  return {(q[0].x + q[2].x) * 0.5f, (q[0].y + q[2].y) * 0.5f};
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
  UiFrame f;
  return frameOf(sceneObject(), f) && quadContains(cornersOf(f), p);
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  const auto q = screenCorners();
  const Canvas* c = canvas();
  const Camera* cam = c ? c->targetCamera() : nullptr;
  // Without a camera on the canvas, the main one does the conversion.
  if (!cam) cam = Camera::main();
  std::array<Vec3, 4> out;
  for (std::size_t i = 0; i < 4; ++i) out[i] = cam ? cam->screenToWorld(q[i]) : Vec3{q[i].x, q[i].y, 0};
  return out;
}

}  // namespace tamrix
