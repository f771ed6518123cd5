// The draw path: a camera's sorted items, each clipped to its region, handed to SDL or to a
// faster path on the software screen (sdl_screen_blends.cpp, sdl_stretched_copies.cpp).
#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_parts.h"

namespace tamrix {
using namespace sdl_parts;

void SdlRenderer::drawCamera(const Camera& camera, DrawList& list) {
  const Vec2 size = camera.screenSize();
  const RectF screen{0, 0, size.x, size.y};
  const RectF vp = camera.viewport();
  setClip(nullptr);
  // The part under a full-screen dim can be kept only when this camera starts from a
  // cleared screen: nothing drawn before it shows.
  coverUsable_ = onScreen_ && camera.clearBackground;
  if (camera.clearBackground) {
    const Color l = camera.letterboxColor, b = camera.backgroundColor;
    clearColours_[0] = packed(l);
    clearColours_[1] = packed(b);
    // On the screen surface, what is written over every pixel anyway is not cleared first:
    // the letterbox under a viewport over the whole screen, or both under an opaque item
    // over it all (a menu's panel).
    const auto coversScreen = [this](const SDL_Rect& px) {
      return onScreen_ && px.x <= 0 && px.y <= 0 && px.x + px.w >= screenSurface_->w &&
             px.y + px.h >= screenSurface_->h;
    };
    const SDL_Rect r = toPixels(vp);
    const bool vpCoversScreen = coversScreen(r);
    bool itemCoversScreen = false;
    for (const DrawItem& item : list.items()) {
      const RectF& region = regionOf(item, vp, screen);
      if (coversScreen(toPixels(region)) && paintsOver(item, region)) {
        itemCoversScreen = true;
        break;
      }
    }
    if (!vpCoversScreen && !itemCoversScreen) {
      SDL_SetRenderDrawColor(renderer_, byte(l.r), byte(l.g), byte(l.b), byte(l.a));
      SDL_RenderClear(renderer_);
    }
    if (!itemCoversScreen) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, byte(b.r), byte(b.g), byte(b.b), byte(b.a));
      SDL_RenderFillRect(renderer_, &r);
    }
  }
  drawItems(list.items(), vp, screen);
  coverUsable_ = false;
  setClip(nullptr);
}

void SdlRenderer::drawItems(const std::vector<DrawItem>& items, const RectF& worldClip, const RectF& screen) {
  // Items are sorted by layer first: an opaque world cover hides the world items before it
  // (all clipped to its region), an overlay cover over the screen hides every item before it.
  std::size_t first = items.size();
  while (first > 0) {
    const DrawItem& item = items[first - 1];
    if (paintsOver(item, regionOf(item, worldClip, screen))) break;
    --first;
  }
  if (first > 0) --first;
  if (coverUsable_) first = reuseUnderCover(items, first, worldClip, screen);
  for (std::size_t i = first; i < items.size(); ++i) drawListed(items[i], worldClip, screen);
}

void SdlRenderer::drawListed(const DrawItem& item, const RectF& worldClip, const RectF& screen) {
  const RectF& region = regionOf(item, worldClip, screen);
  if (!mayShow(item, region)) return;
  if (!item.clip) {
    drawItem(item, &region);
  } else if (!item.clipOutside) {
    const RectF r = intersect(item.clipRect, region);
    drawItem(item, &r);
  } else {
    // Outside the hole: up to four bands around it.
    const RectF& h = item.clipRect;
    const float rx1 = region.x + region.w, ry1 = region.y + region.h;
    const RectF parts[4] = {
        {region.x, region.y, region.w, h.y - region.y},
        {region.x, h.y + h.h, region.w, ry1 - (h.y + h.h)},
        {region.x, h.y, h.x - region.x, h.h},
        {h.x + h.w, h.y, rx1 - (h.x + h.w), h.h},
    };
    for (const RectF& p : parts) {
      const RectF r = intersect(p, region);
      if (r.w > 0 && r.h > 0) drawItem(item, &r);
    }
  }
}

void SdlRenderer::drawItem(const DrawItem& item, const RectF* clip) {
  if (clip) {
    const SDL_Rect px = toPixels(*clip);
    if (px.w <= 0 || px.h <= 0) return;
  }
  Entry* e = nullptr;
  if (item.image) {
    e = entryFor(*item.image, false);
    if (!e) return;
  }
  ++itemsDrawn_;
  setClip(clip);

  if (!item.triangles.empty()) {
    if (e) setModulation(*e, 0xffffffff);
    std::vector<SDL_Vertex> verts;
    verts.reserve(item.triangles.size());
    for (const DrawVertex& v : item.triangles) {
      const Color c{v.color.r * item.color.r, v.color.g * item.color.g, v.color.b * item.color.b,
                    v.color.a * item.color.a};
      verts.push_back({{v.pos.x, v.pos.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, e ? e->texture : nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    return;
  }

  const SDL_FRect dst{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x, item.size.y};
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  const bool rotated = std::fmod(item.rotationDeg, 360.0f) != 0;
  if (!e && !rotated) {
    if (item.color.a < 1 && fillDirect(item, clip)) return;
    // An opaque fill needs no blending; the software renderer then just writes pixels.
    SDL_SetRenderDrawBlendMode(renderer_, item.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a));
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  if (!e) e = entryFor(white_, false);
  if (!e) return;
  setModulation(*e, packed(item.color));
  const RectF& uv = item.uvRect;
  const bool fullUv = uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
  const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(e->w))),
                     static_cast<int>(std::lround(uv.y * static_cast<float>(e->h))),
                     static_cast<int>(std::lround(uv.w * static_cast<float>(e->w))),
                     static_cast<int>(std::lround(uv.h * static_cast<float>(e->h)))};
  if (!rotated && flip == SDL_FLIP_NONE) {
    if (uniformDirect(*e, dst, clip)) return;
    if (!copyStretched(*e, item.image ? *item.image : white_, fullUv ? nullptr : &src, dst, clip)) {
      // A camera's opaque picture (the shop's carousel) over a screen cleared opaque: copied,
      // not blended, which for a full-screen picture saves a millisecond on the software screen.
      const bool copied = e->opaque && e->mod == 0xffffffff && coverUsable_ && (clearColours_[0] & 0xff) == 0xff &&
                          (clearColours_[1] & 0xff) == 0xff;
      if (copied) SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(renderer_, e->texture, fullUv ? nullptr : &src, &dst);
      if (copied) SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    }
  } else if (rotated && flip == SDL_FLIP_NONE) {
    // A rotated quad as two textured triangles: the software renderer maps them directly,
    // where a rotated copy first builds a rotated surface on every call.
    const float rad = -item.rotationDeg * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hx = item.size.x * 0.5f, hy = item.size.y * 0.5f;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    const float cx[4] = {-hx, hx, hx, -hx}, cy[4] = {-hy, -hy, hy, hy};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Vertex quad[4];
    const SDL_Color white{255, 255, 255, 255};
    float xy[8], st[8];
    for (int i = 0; i < 4; ++i) {
      quad[i] = {{item.center.x + cx[i] * cs - cy[i] * sn, item.center.y + cx[i] * sn + cy[i] * cs},
                 white,
                 {us[i], vs[i]}};
      xy[2 * i] = quad[i].position.x;
      xy[2 * i + 1] = quad[i].position.y;
      st[2 * i] = us[i];
      st[2 * i + 1] = vs[i];
    }
    if (quadDirect(*e, item.image ? *item.image : white_, xy, st, clip)) return;
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, e->texture, quad, 4, kIndices, 6);
  } else {
    SDL_RenderCopyExF(renderer_, e->texture, fullUv ? nullptr : &src, &dst, -item.rotationDeg, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderer::setModulation(Entry& e, std::uint32_t rgba) {
  // The software blitter is much slower with modulation, so textures stay unmodulated
  // unless an item asks otherwise.
  if (e.mod == rgba) return;
  const std::uint32_t rgb = rgba >> 8, old = e.mod >> 8;
  if (rgb != old)
    SDL_SetTextureColorMod(e.texture, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8));
  if ((rgba & 0xff) != (e.mod & 0xff)) SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(rgba & 0xff));
  e.mod = rgba;
}

void SdlRenderer::setClip(const RectF* clip) {
  SDL_Rect r{0, 0, -1, -1};
  if (clip) r = toPixels(*clip);
  if (clipKnown_ && r.x == clip_[0] && r.y == clip_[1] && r.w == clip_[2] && r.h == clip_[3]) return;
  SDL_RenderSetClipRect(renderer_, clip ? &r : nullptr);
  clip_[0] = r.x;
  clip_[1] = r.y;
  clip_[2] = r.w;
  clip_[3] = r.h;
  clipKnown_ = true;
}

}  // namespace tamrix
