/*
 * Draws a sprite or a solid colour, either as one quad or as the triangles of a partial fill. The
 * rectangle is first shrunk to the sprite's aspect when asked. A filled image then takes its shape
 * from the unit square, and each point is mapped both to the screen and to the texture, so the
 * fill uncovers the picture instead of squeezing it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamrix {
namespace {

// Where a ray from the centre of the unit square at this angle leaves it.
Vec2 squareEdge(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float dx = std::cos(r), dy = std::sin(r);
  // Dividing by the larger component stops the ray at the first side it meets: at 45 degrees both
  // are about 0.707, so t is about 0.707 and the point is the corner (1, 1).
  const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

void addRect(std::vector<Vec2>& tris, float x0, float y0, float x1, float y1) {
  tris.insert(tris.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

}  // namespace

std::vector<Vec2> Image::fillTriangles(FillMethod method, int origin, bool clockwise, float amount) {
  std::vector<Vec2> tris;
  const float f = clamp01(amount);
  if (f <= 0) return tris;
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == OriginRight)
        addRect(tris, 1 - f, 0, 1, 1);
      else
        addRect(tris, 0, 0, f, 1);
      break;
    case FillMethod::Vertical:
      if (origin == OriginTop)
        addRect(tris, 0, 1 - f, 1, 1);
      else
        addRect(tris, 0, 0, 1, f);
      break;
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
      // Here origin is an array index, so values outside 0..3 are clamped.
      const float start = kStart[std::clamp(origin, 0, 3)];
      const float dir = clockwise ? -1.0f : 1.0f;
      const float sweep = f * 360;
      // Boundary points at the start, at every corner passed, and at the end: between two
      // of them the edge is straight, so the fan is exact.
      std::vector<float> angles{start};
      for (float corner = 45; corner < 360; corner += 90) {
        float along = dir > 0 ? corner - start : start - corner;  // angle travelled to reach it
        // Adding 720 keeps the fmod argument positive: clockwise from 0 to corner 315 is -315,
        // which becomes 405 and then 45.
        along = std::fmod(along + 720, 360.0f);
        // Strict bounds leave out corners that coincide with the start or the end, which are added
        // separately.
        if (along > 0 && along < sweep) angles.push_back(start + dir * along);
      }
      // Corners were found by rising angle, not in travel order. Clockwise from 270 with f = 0.5,
      // the list 270, 135, 225 becomes 270, 225, 135, and the end angle 90 follows, giving three
      // triangles.
      std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return dir * a < dir * b; });
      angles.push_back(start + dir * sweep);
      const Vec2 c{0.5f, 0.5f};
      for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        tris.insert(tris.end(), {c, squareEdge(angles[i]), squareEdge(angles[i + 1])});
      break;
    }
  }
  return tris;
}

void Image::draw(const GraphicPlacement& where, DrawList& out) {
  UiRect r = where.rect;
  const PixelImage* img = sprite && sprite->isValid() ? sprite->image.get() : nullptr;
  if (preserveAspect && img && r.width > 0 && r.height > 0) {
    const float aspect = static_cast<float>(img->width) / static_cast<float>(img->height);
    // A 200 x 100 rectangle with a square sprite is too wide: the width becomes 100 and x moves by
    // 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  if (type == ImageType::Simple) {
    addQuad(where, r.x, r.y, r.width, r.height, img, {0, 0, 1, 1}, where.color, out);
    return;
  }
  const auto unit = fillTriangles(fillMethod, fillOrigin, fillClockwise, fillAmount);
  if (unit.empty()) return;
  DrawItem item;
  item.layer = where.layer;
  item.sortingOrder = where.sortingOrder;
  item.image = img;
  item.color = where.color;
  item.triangles.reserve(unit.size());
  for (const Vec2 p : unit)
    item.triangles.push_back(
        {where.toScreen.apply(Vec3{r.x + p.x * r.width, r.y + p.y * r.height, 0}).xy(), {p.x, 1 - p.y}, where.color});
  out.add(std::move(item));
}

}  // namespace tamrix
