// Scaled copies on the software screen from stretched pictures of our own, kept while an
// image is drawn at one size frame after frame, instead of SDL's fresh scratch every draw.
#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_parts.h"

namespace tamrix {
using namespace sdl_parts;

namespace {

// Kept pictures stay within this many pixels in all, each within a quarter of it.
constexpr int kStretchedPixels = 256 * 1024;
constexpr std::size_t kStretchedEntries = 48;
// The shared scratch picture goes after this many frames unused.
constexpr std::uint64_t kScratchFrames = 30;

}  // namespace

// The image part s stretched into the top-left w x h of a target texture, unblended and
// unmodulated, as SDL makes its own scratch copy. The image's texture is left as it was.
bool SdlRenderer::stretchInto(SDL_Texture* target, Entry& e, const SDL_Rect& s, int w, int h, const RectF* clip) {
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(e.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e.texture, 255);
  SDL_SetRenderTarget(renderer_, target);  // runs what is queued for the screen first
  const SDL_Rect whole{0, 0, w, h};
  const int made = SDL_RenderCopy(renderer_, e.texture, &s, &whole);
  SDL_SetRenderTarget(renderer_, nullptr);
  clipKnown_ = false;
  setClip(clip);
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(e.texture, static_cast<Uint8>(e.mod >> 24), static_cast<Uint8>(e.mod >> 16),
                         static_cast<Uint8>(e.mod >> 8));
  SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(e.mod));
  return made == 0;
}

// A stretched picture blended in 1:1 with the item's modulation, as SDL blends its scratch.
void SdlRenderer::blendStretched(SDL_Texture* t, std::uint32_t& mod, std::uint32_t want, int w, int h,
                                 const SDL_FRect& dst) {
  if (mod != want) {
    SDL_SetTextureColorMod(t, static_cast<Uint8>(want >> 24), static_cast<Uint8>(want >> 16),
                           static_cast<Uint8>(want >> 8));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(want));
    mod = want;
  }
  const SDL_Rect part{0, 0, w, h};
  const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, t, &part, &at);
}

// A scaled copy on the software screen, from a stretched picture of our own blended 1:1
// as SDL blends its scratch stretch (the same SoftStretchLinear into the same size, the
// same blit and modulation), but without SDL's fresh scratch surface on every draw: kept
// for a copy at one size in two frames running, else made in a shared scratch texture.
// Only where SDL's scratch path is taken whole: the destination inside the clip, so no
// part of the source is cut away first. False: let SDL draw it.
bool SdlRenderer::copyStretched(Entry& e, const PixelImage& image, const SDL_Rect* src, const SDL_FRect& dst,
                                const RectF* clip) {
  if (!onScreen_ || e.target || !clip) return false;
  SDL_Rect s{0, 0, e.w, e.h};
  if (src && !SDL_IntersectRect(src, &s, &s)) return false;
  // The software renderer's cut of the destination: each of corner and size truncated.
  if (!(dst.x > -1e6f && dst.x < 1e6f && dst.y > -1e6f && dst.y < 1e6f && dst.w < 1e6f && dst.h < 1e6f)) return false;
  const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (d.w <= 0 || d.h <= 0 || (d.w == s.w && d.h == s.h)) return false;
  SDL_Rect c{0, 0, screenSurface_->w, screenSurface_->h};
  const SDL_Rect cr = toPixels(*clip);
  if (!SDL_IntersectRect(&c, &cr, &c) || d.x < c.x || d.y < c.y || d.x + d.w > c.x + c.w || d.y + d.h > c.y + c.h)
    return false;

  Stretched* k = nullptr;
  for (Stretched& t : stretched_)
    if (t.image == &image && t.version == e.version && t.w == d.w && t.h == d.h && t.src[0] == s.x && t.src[1] == s.y &&
        t.src[2] == s.w && t.src[3] == s.h && !t.life.expired() && t.life.lock().get() == image.life.token.get()) {
      k = &t;
      break;
    }
  if (!k && stretched_.size() < kStretchedEntries && d.w * d.h <= kStretchedPixels / 4) {
    Stretched t;
    t.image = &image;
    t.life = image.life.token;
    t.version = e.version;
    t.src[0] = s.x;
    t.src[1] = s.y;
    t.src[2] = s.w;
    t.src[3] = s.h;
    t.w = d.w;
    t.h = d.h;
    t.lastFrame = frame_;
    stretched_.push_back(t);
  } else if (k && !k->texture && k->lastFrame != frame_) {  // twice in one frame is not a steady size yet
    int kept = 0;
    for (const Stretched& t : stretched_)
      if (t.texture) kept += t.w * t.h;
    if (kept + d.w * d.h <= kStretchedPixels) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, d.w, d.h);
      if (t && stretchInto(t, e, s, d.w, d.h, clip)) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        k->texture = t;
        k->mod = 0xffffffff;
      } else if (t) {
        SDL_DestroyTexture(t);
      }
    }
  }
  if (k) k->lastFrame = frame_;
  if (k && k->texture) {
    blendStretched(k->texture, k->mod, e.mod, d.w, d.h, dst);
    return true;
  }

  // Through the scratch: grown to the largest size asked, at most the screen.
  if (d.w > scratchW_ || d.h > scratchH_) {
    const int w = std::max(d.w, scratchW_), h = std::max(d.h, scratchH_);
    if (w * h > screenSurface_->w * screenSurface_->h) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    if (scratch_) SDL_DestroyTexture(scratch_);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    scratch_ = t;
    scratchW_ = w;
    scratchH_ = h;
    scratchMod_ = 0xffffffff;
  }
  if (!stretchInto(scratch_, e, s, d.w, d.h, clip)) return false;
  scratchFrame_ = frame_;
  blendStretched(scratch_, scratchMod_, e.mod, d.w, d.h, dst);
  return true;
}

std::size_t SdlRenderer::stretchedKept() const {
  return static_cast<std::size_t>(
      std::count_if(stretched_.begin(), stretched_.end(), [](const Stretched& t) { return t.texture; }));
}

// Kept pictures not drawn in the last frame go: a size that changes is not kept.
void SdlRenderer::sweepStretched() {
  ++frame_;
  if (scratch_ && scratchFrame_ + kScratchFrames < frame_) {
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchW_ = scratchH_ = 0;
  }
  std::erase_if(stretched_, [this](Stretched& t) {
    if (t.lastFrame + 1 >= frame_ && !t.life.expired()) return false;
    if (t.texture) SDL_DestroyTexture(t.texture);
    return true;
  });
}

}  // namespace tamrix
