/*
 * Converts between encoded image bytes and tightly packed RGBA pixels through SDL_image. Decoding
 * goes through a loaded surface and an RGBA32 copy of it, then row by row into the PixelImage.
 * Encoding wraps the pixels in a surface and has SDL_image write a PNG through callbacks that
 * share one VectorSink. Both functions reach the engine through setImageCodec.
 */
#include "platform/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/image_codec.h"

namespace tamrix {
namespace {

bool decode(const std::uint8_t* data, std::size_t size, PixelImage& out) {
  // SDL takes the length as an int, so a larger buffer is refused before the cast.
  if (!data || size == 0 || size > 0x7fffffff) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  // The 1 makes SDL_image close rw, on failure too, so no path here frees it.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Surface rows may carry padding: pitch can exceed width * 4, while out has no gaps between
  // rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // A new version tells the renderer that a texture made from the earlier pixels is stale.
  ++out.version;
  return true;
}

// An SDL_RWops writing into a growing byte vector.
struct VectorSink {
  std::vector<std::uint8_t> bytes;
  std::size_t pos = 0;
};

Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<VectorSink*>(rw->hidden.unknown.data1)->bytes.size()); }
// Seeking past the end is allowed, and a later write fills the gap with zeros. A target before the
// start returns -1 and leaves pos alone.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos) : static_cast<Sint64>(s->bytes.size());
  if (base + offset < 0) return -1;
  s->pos = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(s->pos);
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t sinkWrite(SDL_RWops* rw, const void* p, size_t size, size_t n) {
  auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
  const std::size_t len = size * n;
  // Grows only for the part beyond the end: with 10 bytes and pos 8, writing 4 overwrites two and
  // leaves 12.
  if (s->pos + len > s->bytes.size()) s->bytes.resize(s->pos + len);
  std::memcpy(s->bytes.data() + s->pos, p, len);
  s->pos += len;
  return n;
}
// Frees the SDL_RWops alone; the bytes belong to encodePngSdl, which reads them after the close.
int sinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

std::vector<std::uint8_t> encodePngSdl(const PixelImage& image, bool withAlpha) {
  if (!image.hasPixels()) return {};
  // The surface borrows the image's pixels rather than copying them, so the image must outlive it;
  // freeing the surface leaves them in place.
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return {};
  if (!withAlpha) {
    // SDL_image writes a colour-type-2 PNG (no alpha) for a surface without an alpha mask.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surf);
    if (!rgb) return {};
    surf = rgb;
  }
  VectorSink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surf);
    return {};
  }
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  // The 1 closes rw through sinkClose, so it must not be freed again; surf stays ours to free.
  const int rc = IMG_SavePNG_RW(surf, rw, 1);
  SDL_FreeSurface(surf);
  if (rc != 0) return {};
  return std::move(sink.bytes);
}

}  // namespace

void installSdlImageCodec() {
  static bool done = false;
  if (done) return;
  done = true;
  IMG_Init(IMG_INIT_PNG);
  setImageCodec({decode, encodePngSdl});
}

}  // namespace tamrix
