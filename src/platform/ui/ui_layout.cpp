/*
 * Computes where a widget lies on screen by folding frames from the root canvas down to the
 * object. rootFrame() supplies the first map, from canvas units to pixels, and childFrame()
 * multiplies each object's own placement onto it. cornersOf() turns a finished frame into a screen
 * quad, which quadContains() tests against a point.
 */
#include "platform/ui/ui_layout.h"

#include <cmath>
#include <vector>

#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"

namespace tamrix {
namespace {

Affine2 trs(Vec2 pos, float degrees, Vec2 scale) { return Affine2::trs(pos, degrees, {scale.x, scale.y, 1}); }

}  // namespace

Canvas* canvasOf(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

UiFrame rootFrame(const Canvas& root) {
  const RectF vp = root.pixelRect();
  const float s = root.scaleFactor();
  const Vec2 size = root.size();
  UiFrame f;
  f.toScreen.a = s;
  f.toScreen.d = -s;  // canvas y grows up, screen y grows down
  // With scale 2 and a viewport 1280 pixels high at the origin, canvas point (10, 10) lands on
  // pixel (20, 1260).
  f.toScreen.tx = vp.x;
  f.toScreen.ty = vp.y + vp.h;
  f.rect = {0, 0, size.x, size.y};
  return f;
}

UiFrame childFrame(const UiFrame& parent, const SceneObject& child) {
  return childFrame(parent, child, child.getComponent<RectTransform>());
}

UiFrame childFrame(const UiFrame& parent, const SceneObject& child, const RectTransform* rt) {
  const Transform& t = child.transform();
  const Vec3 scale = t.localScale();
  UiFrame f;
  Vec2 pos;
  if (rt) {
    const UiRect& p = parent.rect;
    const Vec2 amin{p.x + p.width * rt->anchorMin.x, p.y + p.height * rt->anchorMin.y};
    const Vec2 amax{p.x + p.width * rt->anchorMax.x, p.y + p.height * rt->anchorMax.y};
    // sizeDelta is added to the span between the anchors. For a parent 200 wide with anchors 0 and
    // 1, a sizeDelta of -20 gives width 180; with pivot 0.5 the position is 100 and the rectangle
    // starts at -90, so it covers 10 to 190.
    const Vec2 size{amax.x - amin.x + rt->sizeDelta.x, amax.y - amin.y + rt->sizeDelta.y};
    pos = {amin.x + (amax.x - amin.x) * rt->pivot.x + rt->anchoredPosition.x,
           amin.y + (amax.y - amin.y) * rt->pivot.y + rt->anchoredPosition.y};
    f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  } else {
    pos = t.localPosition().xy();
    // Without a RectTransform the parent's rectangle is passed on, so anchors further down still
    // have one to refer to.
    f.rect = parent.rect;
  }
  f.toScreen = parent.toScreen * trs(pos, t.localEulerZ(), {scale.x, scale.y});
  return f;
}

bool frameOf(const SceneObject& object, UiFrame& out) {
  Canvas* c = canvasOf(object);
  if (!c) return false;
  Canvas& root = c->rootCanvas();
  std::vector<const SceneObject*> chain;
  // The root's own object is left out because rootFrame() already stands for it. The loop relies
  // on the root being at or above the object.
  for (const SceneObject* o = &object; o != &root.sceneObject(); o = o->parent()) chain.push_back(o);
  out = rootFrame(root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = childFrame(out, **it);
  return true;
}

std::array<Vec2, 4> cornersOf(const UiFrame& f) {
  const UiRect& r = f.rect;
  auto at = [&](float x, float y) { return f.toScreen.apply(Vec3{x, y, 0}).xy(); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

bool quadContains(const std::array<Vec2, 4>& q, Vec2 p) {
  // Convex quad in either winding: p is inside when it is on the same side of every edge.
  bool pos = false, neg = false;
  // A point exactly on an edge gives a cross product of 0, sets neither flag and so counts as
  // inside.
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross > 0) pos = true;
    if (cross < 0) neg = true;
  }
  if (pos && neg) return false;
  // A degenerate quad (zero scale) contains nothing.
  const float area = (q[2].x - q[0].x) * (q[3].y - q[1].y) - (q[3].x - q[1].x) * (q[2].y - q[0].y);
  return area != 0;
}

}  // namespace tamrix
