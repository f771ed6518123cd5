#pragma once
// What the renderer's files share (sdl_renderer.cpp, sdl_draw_path.cpp, sdl_screen_blends.cpp,
// sdl_cover_reuse.cpp, sdl_stretched_copies.cpp): colour and rectangle conversions and the
// tests of one draw item against a region or another item. Only for platform/sdl.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/draw_list.h"

namespace tamrix::sdl_parts {

// Rounds by adding a half: the value is clamped first, so it is never negative.
inline std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}
inline std::uint32_t packed(Color c) {
  return (std::uint32_t{byte(c.r)} << 24) | (std::uint32_t{byte(c.g)} << 16) | (std::uint32_t{byte(c.b)} << 8) |
         byte(c.a);
}

inline RectF intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline SDL_Rect toPixels(const RectF& r) {
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Textures and the off-screen surface are ARGB8888: SDL's software blitter, blended fills
// and linear scaling have their fast paths for it, and RGBA32 goes through generic
// per-pixel code or a converted copy on every draw. Images stay RGBA32 in memory.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The region an item is clipped to: the camera's viewport for world items, else the screen.
inline const RectF& regionOf(const DrawItem& item, const RectF& worldClip, const RectF& screen) {
  return item.layer == DrawLayer::World ? worldClip : screen;
}

// Whether a plain fill (no image, shape, clip or rotation) covers every pixel of the region:
// both the float rectangle and the whole pixels the software renderer cuts it to.
inline bool fillCovers(const DrawItem& item, const RectF& region) {
  if (item.image || !item.triangles.empty() || item.clip) return false;
  if (std::fmod(item.rotationDeg, 360.0f) != 0) return false;
  const float x0 = item.center.x - item.size.x * 0.5f, y0 = item.center.y - item.size.y * 0.5f;
  if (x0 > region.x || y0 > region.y || x0 + item.size.x < region.x + region.w ||
      y0 + item.size.y < region.y + region.h)
    return false;
  const SDL_Rect clip = toPixels(region);
  const int px = static_cast<int>(x0), py = static_cast<int>(y0);
  return px <= clip.x && py <= clip.y && px + static_cast<int>(item.size.x) >= clip.x + clip.w &&
         py + static_cast<int>(item.size.y) >= clip.y + clip.h;
}

// Whether the item writes every pixel of its region with an opaque colour, so that nothing
// drawn before it there can show (a full-screen panel over the board). Only plain fills:
// they are exact on every renderer.
inline bool paintsOver(const DrawItem& item, const RectF& region) {
  return item.color.a >= 1 && fillCovers(item, region);
}

// A full-screen dim: a translucent plain fill over the whole region.
inline bool dimsAll(const DrawItem& item, const RectF& region) {
  return item.color.a > 0 && item.color.a < 1 && fillCovers(item, region);
}

// Whether any of the item can land in the region. One wholly outside is not handed to SDL
// at all, so no texture is made for an image only ever off-screen (the shop's items under
// the game's camera). A pixel of slack covers the renderers' rounding; NaN draws as before.
inline bool mayShow(const DrawItem& item, const RectF& region) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!item.triangles.empty()) {
    x0 = x1 = item.triangles[0].pos.x;
    y0 = y1 = item.triangles[0].pos.y;
    for (const DrawVertex& v : item.triangles) {
      x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
      y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
    }
  } else {
    float hx = std::abs(item.size.x) * 0.5f, hy = std::abs(item.size.y) * 0.5f;
    if (std::fmod(item.rotationDeg, 360.0f) != 0) hx = hy = std::hypot(hx, hy);
    x0 = item.center.x - hx, x1 = item.center.x + hx;
    y0 = item.center.y - hy, y1 = item.center.y + hy;
  }
  constexpr float kSlack = 1;
  return !(x1 + kSlack <= region.x || x0 - kSlack >= region.x + region.w || y1 + kSlack <= region.y ||
           y0 - kSlack >= region.y + region.h);
}

inline bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
inline bool sameRect(const RectF& a, const RectF& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Everything about two items that decides their pixels (the image's content aside).
inline bool sameDrawing(const DrawItem& a, const DrawItem& b) {
  if (a.layer != b.layer || a.image != b.image || !(a.center == b.center) || !(a.size == b.size) ||
      a.rotationDeg != b.rotationDeg || !sameRect(a.uvRect, b.uvRect) || a.flipX != b.flipX || a.flipY != b.flipY ||
      !sameColor(a.color, b.color) || a.clip != b.clip || a.clipOutside != b.clipOutside ||
      !sameRect(a.clipRect, b.clipRect) || a.triangles.size() != b.triangles.size())
    return false;
  for (std::size_t i = 0; i < a.triangles.size(); ++i) {
    const DrawVertex &u = a.triangles[i], &v = b.triangles[i];
    if (!(u.pos == v.pos) || !(u.uv == v.uv) || !sameColor(u.color, v.color)) return false;
  }
  return true;
}

}  // namespace tamrix::sdl_parts
