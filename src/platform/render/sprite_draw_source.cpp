/*
 * Turns a scene's sprite renderers into screen-space draw items for one camera. buildDrawList()
 * registers the shared source, empties the list, lets every source add to it and sorts last, so
 * items of different sources end up in one order. collect() first works out the mask rectangles on
 * screen, then makes an item for each renderer with something to show and clips it by them.
 */
#include "platform/render/sprite_draw_source.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

// Registration refers to this object for the rest of the run, so it is a static, not a local.
SpriteDrawSource& shared() {
  static SpriteDrawSource s;
  return s;
}

// Screen rectangle of a mask: its size scaled by the transform, centred on the object
// (rotation is ignored: masks are axis-aligned).
RectF maskRect(const SpriteMask& m, const Camera& cam) {
  const Transform& t = m.transform();
  const Vec3 s = t.lossyScale();
  const float ppu = cam.pixelsPerUnit();
  // A 1 x 1 mask at scale 2 and 100 pixels per unit is 200 x 200; centred on (400, 300), it starts
  // at (300, 200).
  const float w = std::fabs(m.size.x * s.x) * ppu, h = std::fabs(m.size.y * s.y) * ppu;
  const Vec2 c = cam.worldToScreen(t.position());
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

// Needs at least one rectangle, as it starts from rects[0]. {0, 0, 10, 10} and {20, 5, 10, 10}
// give {0, 0, 30, 15}, the gap included.
RectF bounds(const std::vector<RectF>& rects) {
  float x0 = rects[0].x, y0 = rects[0].y, x1 = rects[0].x + rects[0].w, y1 = rects[0].y + rects[0].h;
  for (const RectF& r : rects) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SpriteDrawSource::install() { addDrawSource(shared()); }

void SpriteDrawSource::collect(Scene& scene, const Camera& camera, Vec2 /*screenSize*/, DrawList& out) {
  const auto renderers = scene.findComponents<SpriteRenderer>();
  if (renderers.empty()) return;
  std::vector<RectF> masks;
  for (SpriteMask* m : scene.findComponents<SpriteMask>())
    if (m->enabled()) masks.push_back(maskRect(*m, camera));

  const float ppu = camera.pixelsPerUnit();
  for (SpriteRenderer* r : renderers) {
    if (!r->enabled() || !r->sprite || !r->sprite->isValid()) continue;
    const Sprite& sp = *r->sprite;
    const Transform& t = r->transform();
    const Vec2 size = sp.worldSize();
    const Vec3 scale = t.lossyScale();
    // From the pivot to the picture's middle: pivot (0, 0) and size 2 x 1 give (1, 0.5), a centred
    // pivot gives zero.
    const Vec3 localCenter{(0.5f - sp.pivot.x) * size.x, (0.5f - sp.pivot.y) * size.y, 0};

    DrawItem item;
    item.layer = DrawLayer::World;
    item.sortingOrder = r->sortingOrder;
    item.image = sp.image.get();
    item.center = camera.worldToScreen(t.transformPoint(localCenter));
    // The size stays positive because the flip flags carry the sign: width 1 at scale -2 and 100
    // pixels per unit is 200, flipped.
    item.size = {std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
    item.rotationDeg = t.eulerZ();
    item.flipX = scale.x < 0;
    item.flipY = scale.y < 0;
    item.color = r->color;
    if (item.color.a <= 0 || item.size.x <= 0 || item.size.y <= 0) continue;

    // With no masks, an inside sprite is not drawn at all, while an outside sprite is drawn whole.
    switch (r->maskInteraction) {
      case MaskInteraction::None:
        out.add(std::move(item));
        break;
      case MaskInteraction::VisibleInsideMask:
        // One clipped copy per mask: visible inside any of them.
        for (const RectF& m : masks) {
          DrawItem clipped = item;
          clipped.clip = true;
          clipped.clipRect = m;
          out.add(std::move(clipped));
        }
        break;
      case MaskInteraction::VisibleOutsideMask:
        // Several masks: outside their bounding rectangle.
        if (!masks.empty()) {
          item.clip = true;
          item.clipOutside = true;
          item.clipRect = bounds(masks);
        }
        out.add(std::move(item));
        break;
    }
  }
}

void buildDrawList(Scene& scene, const Camera& camera, DrawList& out) {
  SpriteDrawSource::install();
  out.clear();
  const Vec2 screen = camera.screenSize();
  for (DrawSource* s : drawSources()) s->collect(scene, camera, screen, out);
  out.sort();
}

}  // namespace tamrix
