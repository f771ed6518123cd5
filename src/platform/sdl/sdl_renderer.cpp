#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/image_codec.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/scene/scene.h"
#include "platform/sdl/soft_quad.h"

namespace tamrix {
namespace {

// Five seconds at 60 frames a second.
constexpr std::uint64_t kIdleFramesKept = 300;

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
std::uint32_t packed(Color c) {
  return (std::uint32_t{byte(c.r)} << 24) | (std::uint32_t{byte(c.g)} << 16) | (std::uint32_t{byte(c.b)} << 8) | byte(c.a);
}

RectF intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_Rect toPixels(const RectF& r) {
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Textures and the off-screen surface are ARGB8888: SDL's software blitter, blended fills
// and linear scaling have their fast paths for it, and RGBA32 goes through generic
// per-pixel code or a converted copy on every draw. Images stay RGBA32 in memory.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The one colour of an image whose pixels are all alike (a dimming shade), as ARGB8888.
std::optional<std::uint32_t> uniformColour(const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() < 4) return std::nullopt;
  for (std::size_t i = 4; i < rgba.size(); ++i)
    if (rgba[i] != rgba[i % 4]) return std::nullopt;
  return (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
}

std::optional<std::uint32_t> upload(SDL_Texture* t, const PixelImage& image) {
  std::vector<std::uint8_t> converted(image.rgba.size());
  const int pitch = image.width * 4;
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch, kTextureFormat,
                        converted.data(), pitch) == 0)
    SDL_UpdateTexture(t, nullptr, converted.data(), pitch);
  return uniformColour(image.rgba);
}

// x / 255 for x up to 255 * 255, without a division.
constexpr unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// One row of a translucent fill: each byte v becomes v * inverse / 255 + add[its channel].
void blendRowByFormula(std::uint8_t* p, int pixels, unsigned inverse, const std::uint8_t add[4]) {
  const std::uint8_t a0 = add[0], a1 = add[1], a2 = add[2], a3 = add[3];
  for (int i = 0; i < pixels; ++i, p += 4) {
    p[0] = static_cast<std::uint8_t>(div255(inverse * p[0]) + a0);
    p[1] = static_cast<std::uint8_t>(div255(inverse * p[1]) + a1);
    p[2] = static_cast<std::uint8_t>(div255(inverse * p[2]) + a2);
    p[3] = static_cast<std::uint8_t>(div255(inverse * p[3]) + a3);
  }
}

// A loaded image's pixels exist only while its texture is made. One that no longer reads
// (logged) is drawn transparent rather than with whatever the new texture held.
std::optional<std::uint32_t> uploadFromFile(SDL_Texture* t, const PixelImage& image) {
  PixelImage pixels = pixelsOf(image);
  if (!pixels.hasPixels()) pixels = PixelImage::filled(image.width, image.height, Color{0, 0, 0, 0});
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  const std::optional<std::uint32_t> uniform = uniformColour(pixels.rgba);
  // The decoded copy is ours to change: turned into the texture's byte order where it lies,
  // the biggest image does not need a second full copy for its upload.
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) std::swap(pixels.rgba[i], pixels.rgba[i + 2]);
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  return uniform;
#else
  return upload(t, pixels);
#endif
}

void clearTexture(SDL_Renderer* r, SDL_Texture* t) {
  SDL_Texture* prev = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, prev);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), white_(PixelImage::filled(1, 1, {1, 1, 1, 1})) {}

SdlRenderer::~SdlRenderer() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  for (Stretched& t : stretched_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [img, e] : textures_) SDL_DestroyTexture(e.texture);
}

Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  if (prev) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (prev) SDL_SetRenderTarget(renderer_, prev);
  return {static_cast<float>(w), static_cast<float>(h)};
}

SdlRenderer::Entry* SdlRenderer::entryFor(const PixelImage& image, bool asTarget) {
  if (image.empty()) return nullptr;
  auto it = textures_.find(&image);
  if (it != textures_.end() && (it->second.token != image.life.token.get() || it->second.life.expired())) {
    // Another image now lives at this address.
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it != textures_.end()) {
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (e.target || e.version == image.version) return &e;
    if (e.w == image.width && e.h == image.height && image.hasPixels()) {
      e.uniform = upload(e.texture, image);
      e.version = image.version;
      return &e;
    }
    SDL_DestroyTexture(e.texture);
    textures_.erase(it);
  }

  // Images with neither CPU pixels nor a file are render targets (RenderTexture::image).
  const bool target = asTarget || image.isRenderTarget();
  SDL_Texture* tex = SDL_CreateTexture(renderer_, kTextureFormat,
                                       target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  std::optional<std::uint32_t> uniform;
  if (target)
    clearTexture(renderer_, tex);
  else if (image.hasPixels())
    uniform = upload(tex, image);
  else
    uniform = uploadFromFile(tex, image);
  clipKnown_ = false;
  Entry e;
  e.uniform = uniform;
  e.life = image.life.token;
  e.token = image.life.token.get();
  e.texture = tex;
  e.version = image.version;
  e.w = image.width;
  e.h = image.height;
  e.target = target;
  e.lastUsed = frame_;
  return &(textures_[&image] = e);
}

void SdlRenderer::sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A loaded image not drawn for a while gives its texture back: it is made again from the
    // file when next drawn, while art of a screen long gone stays out of memory.
    const Entry& e = it->second;
    if (e.life.expired() || (!e.target && !e.kept && !it->first->file.empty() && e.lastUsed + kIdleFramesKept < frame_)) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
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

void SdlRenderer::setScreenSurface(SDL_Surface* surface) {
  screenSurface_ = surface && surface->format->format == kTextureFormat && !SDL_MUSTLOCK(surface) ? surface : nullptr;
  cover_.reset();
  stale_ = true;
  clipKnown_ = false;
}

// SDL blends each channel on its own: draw over one row holding every value 0..255 in
// every channel, and each channel's result is the table. The formula is tried with the
// drawing's alpha.
template <class Draw>
const SdlRenderer::FillTable& SdlRenderer::probedTable(FillTable (&tables)[4], std::size_t& next, std::uint64_t key,
                                                       std::uint8_t alpha, Draw&& draw) {
  for (const FillTable& t : tables)
    if (t.valid && t.key == key) return t;
  FillTable& t = tables[next++ % std::size(tables)];
  t.key = key;
  t.valid = false;
  SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, kTextureFormat);
  SDL_Renderer* r = probe ? SDL_CreateSoftwareRenderer(probe) : nullptr;
  if (r) {
    auto* px = static_cast<std::uint32_t*>(probe->pixels);
    for (std::uint32_t v = 0; v < 256; ++v) px[v] = v * 0x01010101u;
    if (draw(r) && SDL_RenderFlush(r) == 0) {
      for (int k = 0; k < 4; ++k)
        for (int v = 0; v < 256; ++v) t.channel[k][v] = static_cast<std::uint8_t>(px[v] >> (8 * k));
      t.valid = true;
      t.inverse = static_cast<std::uint8_t>(255 - alpha);
      t.formula = true;
      for (int k = 0; k < 4; ++k) {
        t.add[k] = t.channel[k][0];
        for (int v = 0; v < 256; ++v)
          t.formula = t.formula && t.channel[k][v] == static_cast<std::uint8_t>(div255(t.inverse * static_cast<unsigned>(v)) + t.add[k]);
      }
    }
  }
  if (r) SDL_DestroyRenderer(r);
  if (probe) SDL_FreeSurface(probe);
  return t;
}

const SdlRenderer::FillTable& SdlRenderer::fillTable(std::uint32_t rgba) {
  return probedTable(tables_, nextTable_, rgba, static_cast<std::uint8_t>(rgba), [rgba](SDL_Renderer* r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                           static_cast<Uint8>(rgba));
    return SDL_RenderFillRect(r, nullptr) == 0;
  });
}

// What SDL's scaled copy of an image of one colour (ARGB8888) makes of each value under
// it, with the texture's modulation (RGBA): the copy stretched as SDL stretches it.
const SdlRenderer::FillTable& SdlRenderer::copyTable(std::uint32_t argb, std::uint32_t mod) {
  const auto alpha = static_cast<std::uint8_t>(div255((argb >> 24) * (mod & 0xff)));
  return probedTable(copyTables_, nextCopyTable_, (std::uint64_t{argb} << 32) | mod, alpha, [argb, mod](SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STATIC, 2, 2);
    if (!t) return false;
    const std::uint32_t px[4] = {argb, argb, argb, argb};
    SDL_UpdateTexture(t, nullptr, px, 8);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(mod >> 24), static_cast<Uint8>(mod >> 16), static_cast<Uint8>(mod >> 8));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(mod));
    const SDL_Rect row{0, 0, 256, 1};
    const bool drawn = SDL_RenderCopy(r, t, nullptr, &row) == 0 && SDL_RenderFlush(r) == 0;
    SDL_DestroyTexture(t);
    return drawn;
  });
}

// Blends a rectangle of the screen surface through a table (SDL's own results).
void SdlRenderer::blendThrough(const FillTable& t, const SDL_Rect& r) {
  SDL_RenderFlush(renderer_);  // what is queued draws first
  if (t.formula) {
    for (int y = r.y; y < r.y + r.h; ++y)
      blendRowByFormula(static_cast<std::uint8_t*>(screenSurface_->pixels) + static_cast<std::ptrdiff_t>(y) * screenSurface_->pitch +
                            static_cast<std::ptrdiff_t>(r.x) * 4,
                        r.w, t.inverse, t.add);
    return;
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(screenSurface_->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * screenSurface_->pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      const std::uint32_t p = row[x];
      row[x] = std::uint32_t{t.channel[0][p & 0xff]} | (std::uint32_t{t.channel[1][(p >> 8) & 0xff]} << 8) |
               (std::uint32_t{t.channel[2][(p >> 16) & 0xff]} << 16) | (std::uint32_t{t.channel[3][p >> 24]} << 24);
    }
  }
}

// A scaled copy of an image of one colour (the tutorial's shadow, stretched far past the
// screen) is that colour blended over the part it covers: through a table, without SDL
// stretching a picture of the whole of it. Only where SDL's cut is plain: the copy inside
// the clip, or over all of it. False: let SDL draw it.
bool SdlRenderer::uniformDirect(Entry& e, const SDL_FRect& dst, const RectF* clip) {
  if (!onScreen_ || e.target || !e.uniform || !clip) return false;
  if (!(dst.x > -1e6f && dst.x < 1e6f && dst.y > -1e6f && dst.y < 1e6f && dst.w < 1e6f && dst.h < 1e6f)) return false;
  const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (d.w <= 0 || d.h <= 0 || (d.w == e.w && d.h == e.h)) return false;
  SDL_Rect c{0, 0, screenSurface_->w, screenSurface_->h};
  const SDL_Rect cr = toPixels(*clip);
  if (!SDL_IntersectRect(&c, &cr, &c)) return true;
  const bool inside = d.x >= c.x && d.y >= c.y && d.x + d.w <= c.x + c.w && d.y + d.h <= c.y + c.h;
  const bool over = d.x <= c.x && d.y <= c.y && d.x + d.w >= c.x + c.w && d.y + d.h >= c.y + c.h;
  if (!inside && !over) return false;
  const FillTable& t = copyTable(*e.uniform, e.mod);
  if (!t.valid) return false;
  blendThrough(t, inside ? d : c);
  return true;
}

// A translucent fill on the screen surface, through a table per channel instead of SDL's
// per-pixel arithmetic: the same pixels, several times faster. False: let SDL draw it.
bool SdlRenderer::fillDirect(const DrawItem& item, const RectF* clip) {
  if (!onScreen_ || item.color.a <= 0) return false;
  const FillTable& t = fillTable(packed(item.color));
  if (!t.valid) return false;
  // The software renderer's own cut: whole pixels from truncated corner and size, at least one.
  const float fx = item.center.x - item.size.x * 0.5f, fy = item.center.y - item.size.y * 0.5f;
  SDL_Rect r{static_cast<int>(fx), static_cast<int>(fy), std::max(static_cast<int>(item.size.x), 1),
             std::max(static_cast<int>(item.size.y), 1)};
  SDL_Rect bounds{0, 0, screenSurface_->w, screenSurface_->h};
  if (clip) {
    const SDL_Rect c = toPixels(*clip);
    if (!SDL_IntersectRect(&bounds, &c, &bounds)) return true;
  }
  if (!SDL_IntersectRect(&r, &bounds, &r)) return true;
  blendThrough(t, r);
  return true;
}

// A rotated quad on the screen surface by our own rasterizer, which writes SDL's pixels
// at a fraction of its cost (see soft_quad.h). SDL's triangles ignore the texture's
// modulation, and so does this. False: let SDL draw it.
bool SdlRenderer::quadDirect(Entry& e, const PixelImage& image, const float xy[8], const float uv[8], const RectF* clip) {
  if (!onScreen_ || e.target) return false;
  if (e.texels.empty() || e.texelsVersion != e.version) {
    // A loaded image holds no pixels: its file is decoded once more for the copy (one that
    // no longer decodes was uploaded transparent, and is copied so).
    PixelImage decoded;
    if (!image.hasPixels() && !image.file.empty()) {
      decoded = pixelsOf(image);
      if (!decoded.hasPixels()) decoded = PixelImage::filled(e.w, e.h, Color{0, 0, 0, 0});
    }
    const PixelImage& src = image.hasPixels() ? image : decoded;
    if (!src.hasPixels() || src.width != e.w || src.height != e.h || image.version != e.version) return false;
    e.texels.resize(static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h));
    const std::uint8_t* p = src.rgba.data();
    for (std::uint32_t& t : e.texels) {
      t = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      p += 4;
    }
    e.texelsVersion = e.version;
  }
  SDL_Rect c{0, 0, screenSurface_->w, screenSurface_->h};
  if (clip) {
    const SDL_Rect r = toPixels(*clip);
    if (!SDL_IntersectRect(&c, &r, &c)) return true;
  }
  SDL_RenderFlush(renderer_);  // what is queued draws first
  const SoftPixels dst{static_cast<std::uint32_t*>(screenSurface_->pixels), screenSurface_->pitch / 4, screenSurface_->w,
                       screenSurface_->h};
  return blendQuadLikeSdl(dst, {c.x, c.y, c.w, c.h}, {e.texels.data(), e.w, e.h}, xy, uv);
}

// Kept pictures stay within this many pixels in all, each within a quarter of it.
constexpr int kStretchedPixels = 256 * 1024;
constexpr std::size_t kStretchedEntries = 48;
// The shared scratch picture goes after this many frames unused.
constexpr std::uint64_t kScratchFrames = 30;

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
    SDL_SetTextureColorMod(t, static_cast<Uint8>(want >> 24), static_cast<Uint8>(want >> 16), static_cast<Uint8>(want >> 8));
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
  return static_cast<std::size_t>(std::count_if(stretched_.begin(), stretched_.end(), [](const Stretched& t) { return t.texture; }));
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
      const Color c{v.color.r * item.color.r, v.color.g * item.color.g, v.color.b * item.color.b, v.color.a * item.color.a};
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
    if (!copyStretched(*e, item.image ? *item.image : white_, fullUv ? nullptr : &src, dst, clip))
      SDL_RenderCopyF(renderer_, e->texture, fullUv ? nullptr : &src, &dst);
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
      quad[i] = {{item.center.x + cx[i] * cs - cy[i] * sn, item.center.y + cx[i] * sn + cy[i] * cs}, white,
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

namespace {

// Whether a plain fill (no image, shape, clip or rotation) covers every pixel of the region:
// both the float rectangle and the whole pixels the software renderer cuts it to.
bool fillCovers(const DrawItem& item, const RectF& region) {
  if (item.image || !item.triangles.empty() || item.clip) return false;
  if (std::fmod(item.rotationDeg, 360.0f) != 0) return false;
  const float x0 = item.center.x - item.size.x * 0.5f, y0 = item.center.y - item.size.y * 0.5f;
  if (x0 > region.x || y0 > region.y || x0 + item.size.x < region.x + region.w || y0 + item.size.y < region.y + region.h)
    return false;
  const SDL_Rect clip = toPixels(region);
  const int px = static_cast<int>(x0), py = static_cast<int>(y0);
  return px <= clip.x && py <= clip.y && px + static_cast<int>(item.size.x) >= clip.x + clip.w &&
         py + static_cast<int>(item.size.y) >= clip.y + clip.h;
}

// Whether the item writes every pixel of its region with an opaque colour, so that nothing
// drawn before it there can show (a full-screen panel over the board). Only plain fills:
// they are exact on every renderer.
bool paintsOver(const DrawItem& item, const RectF& region) { return item.color.a >= 1 && fillCovers(item, region); }

// A full-screen dim: a translucent plain fill over the whole region.
bool dimsAll(const DrawItem& item, const RectF& region) {
  return item.color.a > 0 && item.color.a < 1 && fillCovers(item, region);
}

// Whether any of the item can land in the region. One wholly outside is not handed to SDL
// at all, so no texture is made for an image only ever off-screen (the shop's items under
// the game's camera). A pixel of slack covers the renderers' rounding; NaN draws as before.
bool mayShow(const DrawItem& item, const RectF& region) {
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

bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameRect(const RectF& a, const RectF& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Everything about two items that decides their pixels (the image's content aside).
bool sameDrawing(const DrawItem& a, const DrawItem& b) {
  if (a.layer != b.layer || a.image != b.image || !(a.center == b.center) || !(a.size == b.size) ||
      a.rotationDeg != b.rotationDeg || !sameRect(a.uvRect, b.uvRect) || a.flipX != b.flipX || a.flipY != b.flipY ||
      !sameColor(a.color, b.color) || a.clip != b.clip || a.clipOutside != b.clipOutside || !sameRect(a.clipRect, b.clipRect) ||
      a.triangles.size() != b.triangles.size())
    return false;
  for (std::size_t i = 0; i < a.triangles.size(); ++i) {
    const DrawVertex &u = a.triangles[i], &v = b.triangles[i];
    if (!(u.pos == v.pos) || !(u.uv == v.uv) || !sameColor(u.color, v.color)) return false;
  }
  return true;
}

}  // namespace

void SdlRenderer::drawItems(const std::vector<DrawItem>& items, const RectF& worldClip, const RectF& screen) {
  // Items are sorted by layer first: an opaque world cover hides the world items before it
  // (all clipped to its region), an overlay cover over the screen hides every item before it.
  std::size_t first = items.size();
  while (first > 0) {
    const DrawItem& item = items[first - 1];
    if (paintsOver(item, item.layer == DrawLayer::World ? worldClip : screen)) break;
    --first;
  }
  if (first > 0) --first;
  if (coverUsable_) first = reuseUnderCover(items, first, worldClip, screen);
  for (std::size_t i = first; i < items.size(); ++i) drawListed(items[i], worldClip, screen);
}

void SdlRenderer::drawListed(const DrawItem& item, const RectF& worldClip, const RectF& screen) {
  const RectF& region = item.layer == DrawLayer::World ? worldClip : screen;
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

// An open window dims the whole screen and draws over the dim; the screen under it, dim
// included, mostly stays the same from frame to frame. Once the items up to the dim have
// come twice alike, their pixels are kept and copied back in place of drawing them.
// Returns the first item still to draw.
std::size_t SdlRenderer::reuseUnderCover(const std::vector<DrawItem>& items, std::size_t first, const RectF& worldClip,
                                         const RectF& screen) {
  std::size_t end = items.size();
  while (end > first && !dimsAll(items[end - 1], items[end - 1].layer == DrawLayer::World ? worldClip : screen)) --end;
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
    c.items.assign(items.begin() + static_cast<std::ptrdiff_t>(first), items.begin() + static_cast<std::ptrdiff_t>(end));
    c.versions = std::move(versions);
    c.worldClip = worldClip;
    c.screen = screen;
    c.clear[0] = clearColours_[0];
    c.clear[1] = clearColours_[1];
    c.pixels = {};
  }
  return end;
}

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
    const SDL_Rect r = toPixels(vp);
    const bool vpCoversScreen = onScreen_ && r.x <= 0 && r.y <= 0 && r.x + r.w >= screenSurface_->w && r.y + r.h >= screenSurface_->h;
    bool itemCoversScreen = false;
    for (const DrawItem& item : list.items()) {
      const RectF& region = item.layer == DrawLayer::World ? vp : screen;
      const SDL_Rect px = toPixels(region);
      if (onScreen_ && px.x <= 0 && px.y <= 0 && px.x + px.w >= screenSurface_->w && px.y + px.h >= screenSurface_->h &&
          paintsOver(item, region)) {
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

void SdlRenderer::drawInto(Entry& target, const Camera& camera, DrawList& list) {
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target.texture);
  clipKnown_ = false;
  drawCamera(camera, list);
  SDL_SetRenderTarget(renderer_, prev);
  clipKnown_ = false;
}

void SdlRenderer::renderCameraInto(Scene& scene, const Camera& camera, RenderTexture& target) {
  Entry* e = entryFor(*target.image, true);
  if (!e) return;
  buildDrawList(scene, camera, list_);
  drawInto(*e, camera, list_);
  stale_ = true;  // a picture of it may be on screen
}

namespace {
std::uint64_t lifeOf(const PixelImage& image) { return reinterpret_cast<std::uintptr_t>(image.life.token.get()); }
}  // namespace

bool SdlRenderer::sameAsShown(std::size_t i) const {
  if (stale_ || i >= shownCount_ || i >= frameCount_) return false;
  const CameraFrame &a = cameras_[i], &b = shown_[i];
  if (a.camera != b.camera || a.target != b.target || a.clear != b.clear || a.colours[0] != b.colours[0] ||
      a.colours[1] != b.colours[1] || !sameRect(a.viewport, b.viewport) || !(a.screen == b.screen) || a.images != b.images)
    return false;
  const auto &x = a.list.items(), &y = b.list.items();
  if (x.size() != y.size()) return false;
  for (std::size_t k = 0; k < x.size(); ++k)
    if (x[k].sortingOrder != y[k].sortingOrder || !sameDrawing(x[k], y[k])) return false;
  return true;
}

bool SdlRenderer::sameAsShown() const {
  if (shownCount_ != frameCount_) return false;
  for (std::size_t i = 0; i < frameCount_; ++i)
    if (!sameAsShown(i)) return false;
  return true;
}

bool SdlRenderer::renderFrame(Scene& scene, bool force) {
  SpriteDrawSource::install();
  auto cams = scene.findComponents<Camera>();
  std::erase_if(cams, [](Camera* c) { return !c->enabled(); });
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Cameras with a target draw first, into their targets; then the screen's, in depth order.
  std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return c->targetTexture != nullptr; });
  frameCount_ = cams.size();
  if (cameras_.size() < frameCount_) cameras_.resize(frameCount_);
  for (std::size_t i = 0; i < frameCount_; ++i) {
    const Camera& c = *cams[i];
    CameraFrame& f = cameras_[i];
    f.camera = &c;
    f.target = c.targetTexture.get();
    f.clear = c.clearBackground;
    f.colours[0] = packed(c.letterboxColor);
    f.colours[1] = packed(c.backgroundColor);
    f.viewport = c.viewport();
    f.screen = c.screenSize();
    buildDrawList(scene, c, f.list);
    // What lies wholly outside the camera's view is neither drawn nor compared: a piece
    // moving under the game's camera leaves the shop's carousel picture as it is.
    const RectF screen{0, 0, f.screen.x, f.screen.y};
    std::erase_if(f.list.items(),
                  [&](const DrawItem& item) { return !mayShow(item, item.layer == DrawLayer::World ? f.viewport : screen); });
    f.images.clear();
    for (const DrawItem& item : f.list.items())
      if (item.image) {
        f.images.push_back(item.image->version);
        f.images.push_back(lifeOf(*item.image));
      }
  }
  if (!force && sameAsShown()) {
    keepShown();
    return false;
  }

  sweep();
  sweepStretched();
  for (std::size_t i = 0; i < frameCount_; ++i) {
    CameraFrame& f = cameras_[i];
    if (!f.target) continue;
    // A target that holds what its camera would draw again keeps it (a carousel at rest).
    const PixelImage& image = *cams[i]->targetTexture->image;
    const auto kept = textures_.find(&image);
    if (sameAsShown(i) && kept != textures_.end() && kept->second.token == image.life.token.get()) continue;
    if (Entry* e = entryFor(image, true)) drawInto(*e, *cams[i], f.list);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  clipKnown_ = false;
  onScreen_ = screenSurface_ != nullptr;
  bool drew = false;
  for (std::size_t i = 0; i < frameCount_; ++i) {
    if (cameras_[i].target) continue;
    drawCamera(*cams[i], cameras_[i].list);
    drew = true;
  }
  if (!drew) clearScreen();
  onScreen_ = false;
  // What was drawn is kept to compare the next frame with; the older lists are reused.
  std::swap(cameras_, shown_);
  shownCount_ = frameCount_;
  stale_ = false;
  return true;
}

// A frame not drawn still counts for what it shows: its textures and stretched pictures
// are in use, and what nothing shows ages as in a drawn frame.
void SdlRenderer::keepShown() {
  ++frame_;
  for (std::size_t i = 0; i < shownCount_; ++i)
    for (const DrawItem& item : shown_[i].list.items())
      if (item.image)
        if (auto it = textures_.find(item.image); it != textures_.end()) it->second.lastUsed = frame_;
  for (Stretched& t : stretched_)
    if (t.lastFrame + 1 == frame_) t.lastFrame = frame_;
  if (scratchFrame_ + 1 == frame_) scratchFrame_ = frame_;
  sweep();
}

void SdlRenderer::clearScreen() {
  setClip(nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawScreenCameras(Scene& scene, const std::vector<Camera*>& cameras) {
  bool drew = false;
  for (Camera* c : cameras) {
    if (c->targetTexture) continue;
    buildDrawList(scene, *c, list_);
    drawCamera(*c, list_);
    drew = true;
  }
  if (!drew) clearScreen();
}

void SdlRenderer::renderScreenInto(Scene& scene, RenderTexture& target) {
  Entry* e = entryFor(*target.image, true);
  if (!e) return;
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, e->texture);
  clipKnown_ = false;
  drawScreenCameras(scene, Camera::allCameras());
  SDL_SetRenderTarget(renderer_, prev);
  clipKnown_ = false;
  stale_ = true;
}

PixelImage SdlRenderer::readPixels(const RenderTexture& target) {
  PixelImage out;
  Entry* e = entryFor(*target.image, true);
  if (!e) return out;
  out.width = e->w;
  out.height = e->h;
  out.rgba.resize(static_cast<std::size_t>(e->w) * static_cast<std::size_t>(e->h) * 4);
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, e->texture);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), e->w * 4) != 0) out = {};
  SDL_SetRenderTarget(renderer_, prev);
  clipKnown_ = false;
  return out;
}

void SdlRenderer::invalidate() { stale_ = true; }

void SdlRenderer::release(const PixelImage& image) {
  const auto it = textures_.find(&image);
  if (it == textures_.end()) return;
  if (it->second.target) stale_ = true;  // made again, cleared, at its next draw
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderer::prepare(const PixelImage& image) {
  if (!screenSurface_ && !image.empty()) entryFor(image, false);
}

void SdlRenderer::prepareToDraw(const PixelImage& image) {
  if (image.empty()) return;
  if (Entry* e = entryFor(image, false)) e->kept = true;
}

PixelImage SdlRenderer::readOutput() {
  PixelImage out;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) return {};
  return out;
}

}  // namespace tamrix
