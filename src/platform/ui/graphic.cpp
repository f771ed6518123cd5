/*
 * Turns a local rectangle into one draw item in screen pixels, as a rotated quad where the
 * transform allows it and as two triangles otherwise.
 */
#include "platform/ui/graphic.h"

#include <cmath>
#include <numbers>

namespace tamrix {

void Graphic::addQuad(const GraphicPlacement& where, float x, float y, float w, float h, const PixelImage* image,
                      RectF uv, Color color, DrawList& out) {
  const Affine2& m = where.toScreen;
  // Local axes on screen; the image's "down" is local -y.
  const Vec2 ex{m.a, m.c}, down{-m.b, -m.d};
  const float lx = ex.length(), ly = down.length();
  // A zero-area rectangle adds no item; this also keeps zero-length axes out of the angle test
  // below.
  if (lx * w == 0 || ly * h == 0) return;
  DrawItem item;
  item.layer = where.layer;
  item.sortingOrder = where.sortingOrder;
  item.image = image;
  item.color = color;
  // The axes must be perpendicular within a small tolerance, and a positive cross product means no
  // mirroring. Upright, ex is (1, 0) and down is (0, 1), giving cross 1.
  const float dot = ex.x * down.x + ex.y * down.y;
  const float cross = ex.x * down.y - ex.y * down.x;
  if (std::abs(dot) <= 1e-4f * lx * ly && cross > 0) {
    // A rotated, unmirrored rectangle: the backend's quad path.
    item.center = m.apply(Vec3{x + w * 0.5f, y + h * 0.5f, 0}).xy();
    item.size = {lx * w, ly * h};
    item.rotationDeg = std::atan2(-ex.y, ex.x) * 180.0f / std::numbers::pi_v<float>;
    item.uvRect = uv;
  } else {
    // Skewed or mirrored: two triangles.
    auto v = [&](float nx, float ny) {
      // ny runs upwards but image rows run down, hence 1 - ny.
      return DrawVertex{m.apply(Vec3{x + nx * w, y + ny * h, 0}).xy(),
                        {uv.x + nx * uv.w, uv.y + (1 - ny) * uv.h},
                        color};
    };
    const DrawVertex bl = v(0, 0), tl = v(0, 1), tr = v(1, 1), br = v(1, 0);
    item.triangles = {bl, tl, tr, bl, tr, br};
  }
  out.add(std::move(item));
}

}  // namespace tamrix
