// The screen kept under a full-screen dim: an open window's dim and what lies under it are
// copied back from the last frame instead of drawn again while they stay the same.
#include <SDL.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_parts.h"

namespace tamrix {
using namespace sdl_parts;

// An open window dims the whole screen and draws over the dim; the screen under it, dim
// included, mostly stays the same from frame to frame. Once the items up to the dim have
// come twice alike, their pixels are kept and copied back in place of drawing them.
// Returns the first item still to draw.
std::size_t SdlRenderer::reuseUnderCover(const std::vector<DrawItem>& items, std::size_t first, const RectF& worldClip,
                                         const RectF& screen) {
  std::size_t end = items.size();
  while (end > first && !dimsAll(items[end - 1], regionOf(items[end - 1], worldClip, screen))) --end;
  if (end == first) {
    cover_.reset();
    return first;
  }
  // Render targets change without a new version: a part showing one is drawn every time.
  std::vector<std::uint64_t> versions;
  versions.reserve(2 * (end - first));
  for (std::size_t i = first; i < end; ++i) {
    const PixelImage* img = items[i].image;
    if (img) {
      auto it = textures_.find(img);
      if (it == textures_.end() ? img->isRenderTarget() : it->second.target) {
        cover_.reset();
        return first;
      }
    }
    versions.push_back(img ? img->version : 0);
    versions.push_back(img ? reinterpret_cast<std::uintptr_t>(img->life.token.get()) : 0);
  }
  if (!cover_) cover_ = std::make_unique<CoverCache>();
  CoverCache& c = *cover_;
  bool same = c.items.size() == end - first && c.versions == versions && sameRect(c.worldClip, worldClip) &&
              sameRect(c.screen, screen) && c.clear[0] == clearColours_[0] && c.clear[1] == clearColours_[1];
  for (std::size_t i = 0; same && i < c.items.size(); ++i) same = sameDrawing(c.items[i], items[first + i]);

  SDL_Surface* s = screenSurface_;
  const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
  if (same && !c.pixels.empty()) {
    SDL_RenderFlush(renderer_);  // the queued clear must not land after the copy
    for (int y = 0; y < s->h; ++y)
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  c.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w), rowBytes);
    return end;
  }
  for (std::size_t i = first; i < end; ++i) drawListed(items[i], worldClip, screen);
  if (same) {
    SDL_RenderFlush(renderer_);
    c.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(c.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w),
                  static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, rowBytes);
  } else {
    c.items.assign(items.begin() + static_cast<std::ptrdiff_t>(first),
                   items.begin() + static_cast<std::ptrdiff_t>(end));
    c.versions = std::move(versions);
    c.worldClip = worldClip;
    c.screen = screen;
    c.clear[0] = clearColours_[0];
    c.clear[1] = clearColours_[1];
    c.pixels = {};
  }
  return end;
}

}  // namespace tamrix
