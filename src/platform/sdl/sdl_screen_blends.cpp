// Blends written straight onto the software screen surface, pixel for pixel what SDL would
// write, at a fraction of its cost: translucent fills and scaled copies of an image of one
// colour through tables read back from SDL, and rotated quads by our own rasterizer.
#include <SDL.h>

#include <iterator>

#include "platform/render/image_codec.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_renderer_parts.h"
#include "platform/sdl/soft_quad.h"

namespace tamrix {
using namespace sdl_parts;

namespace {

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

}  // namespace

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
          t.formula = t.formula && t.channel[k][v] == static_cast<std::uint8_t>(
                                                          div255(t.inverse * static_cast<unsigned>(v)) + t.add[k]);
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
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba));
    return SDL_RenderFillRect(r, nullptr) == 0;
  });
}

// What SDL's scaled copy of an image of one colour (ARGB8888) makes of each value under
// it, with the texture's modulation (RGBA): the copy stretched as SDL stretches it.
const SdlRenderer::FillTable& SdlRenderer::copyTable(std::uint32_t argb, std::uint32_t mod) {
  const auto alpha = static_cast<std::uint8_t>(div255((argb >> 24) * (mod & 0xff)));
  return probedTable(copyTables_, nextCopyTable_, (std::uint64_t{argb} << 32) | mod, alpha,
                     [argb, mod](SDL_Renderer* r) {
                       SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STATIC, 2, 2);
                       if (!t) return false;
                       const std::uint32_t px[4] = {argb, argb, argb, argb};
                       SDL_UpdateTexture(t, nullptr, px, 8);
                       SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                       SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                       SDL_SetTextureColorMod(t, static_cast<Uint8>(mod >> 24), static_cast<Uint8>(mod >> 16),
                                              static_cast<Uint8>(mod >> 8));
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
      blendRowByFormula(static_cast<std::uint8_t*>(screenSurface_->pixels) +
                            static_cast<std::ptrdiff_t>(y) * screenSurface_->pitch +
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
bool SdlRenderer::quadDirect(Entry& e, const PixelImage& image, const float xy[8], const float uv[8],
                             const RectF* clip) {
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
  const SoftPixels dst{static_cast<std::uint32_t*>(screenSurface_->pixels), screenSurface_->pitch / 4,
                       screenSurface_->w, screenSurface_->h};
  return blendQuadLikeSdl(dst, {c.x, c.y, c.w, c.h}, {e.texels.data(), e.w, e.h}, xy, uv);
}

}  // namespace tamrix
