#include "platform/sdl/png_image_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/log/log.h"
#include "platform/render/image_codec.h"

namespace tamrix {
namespace {

// An image larger than this is refused before anything is allocated for it: a corrupt or
// hostile header must not ask for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::size_t kMaxPixels = std::size_t{64} << 20;

// libpng reports errors by longjmp back to the setjmp in decode/encode; the message is kept
// for the log line. Nothing with a destructor lives in the frames the jump skips.
struct Context {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  std::vector<std::uint8_t>* sink = nullptr;
  char message[160] = {};
};

void onError(png_structp png, png_const_charp msg) {
  auto* ctx = static_cast<Context*>(png_get_error_ptr(png));
  std::snprintf(ctx->message, sizeof ctx->message, "%s", msg ? msg : "unknown error");
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* ctx = static_cast<Context*>(png_get_io_ptr(png));
  if (n > ctx->size - ctx->pos) png_error(png, "truncated data");
  std::memcpy(out, ctx->data + ctx->pos, n);
  ctx->pos += n;
}

void writeBytes(png_structp png, png_bytep in, png_size_t n) {
  auto* sink = static_cast<Context*>(png_get_io_ptr(png))->sink;
  sink->insert(sink->end(), in, in + n);
}
void flushBytes(png_structp) {}

// Any PNG (palette, grey, 16-bit, transparency key, interlaced) as 8-bit RGBA, as stored:
// no gamma conversion, so pixels match what the art tools wrote. headerOnly: the size alone,
// with the same limits, and nothing allocated for pixels.
bool decodeInto(Context& ctx, std::vector<png_bytep>& rows, PixelImage& out, bool headerOnly) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &ctx, readBytes);
  png_set_user_limits(png, kMaxSide, kMaxSide);
#ifdef PNG_IGNORE_ADLER32
  // Each chunk's CRC already catches a damaged file; zlib's second checksum over the
  // inflated bytes costs about a third of the inflating.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (static_cast<std::size_t>(w) * h > kMaxPixels) png_error(png, "image too large");
  if (!headerOnly) {
    const int type = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // no-op when the image has alpha already
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) png_error(png, "unexpected pixel layout");

    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  return true;
}

// The header alone or the whole image from PNG bytes; a failure is logged with its reason.
bool read(const std::uint8_t* data, std::size_t size, PixelImage& img, bool headerOnly) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  Context ctx;
  ctx.data = data;
  ctx.size = size;
  std::vector<png_bytep> rows;
  if (!decodeInto(ctx, rows, img, headerOnly)) {
    logLine(std::string("png: cannot decode (") + ctx.message + ")");
    return false;
  }
  return true;
}

bool readSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
  PixelImage img;
  if (!read(data, size, img, true)) return false;
  width = img.width;
  height = img.height;
  return true;
}

bool decode(const std::uint8_t* data, std::size_t size, PixelImage& out) {
  PixelImage img;
  if (!read(data, size, img, false)) return false;
  out.width = img.width;
  out.height = img.height;
  out.rgba = std::move(img.rgba);
  out.touch();
  return true;
}

bool encodeInto(Context& ctx, const PixelImage& image, bool withAlpha, std::vector<png_const_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &ctx, writeBytes, flushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows stay RGBA; the alpha byte is dropped
  png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(rows.size()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> encodePng(const PixelImage& image, bool withAlpha) {
  if (!image.hasPixels()) return {};
  std::vector<png_const_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] = image.rgba.data() +
                                        static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bytes;
  Context ctx;
  ctx.sink = &bytes;
  if (!encodeInto(ctx, image, withAlpha, rows)) {
    logLine(std::string("png: cannot encode (") + ctx.message + ")");
    return {};
  }
  return bytes;
}

}  // namespace

void installPngImageCodec() {
  static bool done = false;
  if (done) return;
  done = true;
  setImageCodec({decode, encodePng, readSize});
}

}  // namespace tamrix
