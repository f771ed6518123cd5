/*
 * Keeps the installed image codec and the active render backend, one of each for the whole
 * program, and builds the pixel operations on them: reading a target back, encoding, saving,
 * cropping and decoding. Either may be absent, and failure is then reported as an empty image, an
 * empty byte list or false, so callers have to test the result.
 */
#include "platform/render/render_texture.h"

#include <algorithm>

#include "platform/core/replace_file.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/render_backend.h"

namespace tamrix {
namespace {
ImageCodec& codec() {
  // Constructed on first use, so a caller running during static initialisation still finds it
  // ready.
  static ImageCodec c;
  return c;
}
RenderBackend*& backendRef() {
  static RenderBackend* b = nullptr;
  return b;
}
}  // namespace

void setImageCodec(ImageCodec c) { codec() = std::move(c); }
const ImageCodec& imageCodec() { return codec(); }

RenderBackend* activeRenderBackend() { return backendRef(); }
void setActiveRenderBackend(RenderBackend* backend) { backendRef() = backend; }

// Sizes below 1 are raised to 1, so (0, -5) gives a 1x1 target. The image receives only its
// dimensions here.
RenderTexture::RenderTexture(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), image(std::make_shared<PixelImage>()) {
  image->width = width;
  image->height = height;
}

PixelImage RenderTexture::readPixels() const {
  RenderBackend* backend = activeRenderBackend();
  return backend ? backend->readPixels(*this) : PixelImage{};
}

void RenderTexture::release() const {
  if (RenderBackend* backend = activeRenderBackend()) backend->release(*image);
}

std::vector<std::uint8_t> encodePng(const PixelImage& image, PngChannels channels) {
  if (!image.hasPixels()) {
    logLine("png: nothing to encode (empty image)");
    return {};
  }
  if (!codec().encodePng) {
    logLine("png: no image encoder installed");
    return {};
  }
  auto bytes = codec().encodePng(image, channels == PngChannels::Rgba);
  if (bytes.empty()) logLine("png: encoding failed");
  return bytes;
}

bool savePng(const PixelImage& image, const std::string& path, PngChannels channels) {
  const auto bytes = encodePng(image, channels);
  // Leaves before the file is touched, so a failed encode cannot replace an existing file with an
  // empty one; encodePng() has already logged the reason.
  if (bytes.empty()) return false;
  std::string why;
  if (!replaceFile(path, bytes.data(), bytes.size(), &why)) {
    logLine("png: cannot write " + path + " (" + why + ")");
    return false;
  }
  return true;
}

// The result is w x h even where the rectangle leaves the image; those pixels stay zero, that is
// transparent. With a 4x4 image, x = -1 and w = 3, source columns 0 and 1 land in output columns 1
// and 2.
PixelImage cropImage(const PixelImage& image, int x, int y, int w, int h) {
  PixelImage out;
  if (w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  if (!image.hasPixels()) return out;
  // Only the part inside the image is copied, row by row.
  const int x0 = std::max(x, 0), x1 = std::min(x + w, image.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, image.height);
  // x0 < x1 guards against a rectangle wholly beside the image, where the copy length would be
  // zero or negative.
  for (int sy = y0; sy < y1 && x0 < x1; ++sy) {
    const auto* src = image.rgba.data() + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.width) +
                                           static_cast<std::size_t>(x0)) *
                                              4;
    auto* dst = out.rgba.data() +
                (static_cast<std::size_t>(sy - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0 - x)) * 4;
    std::copy(src, src + static_cast<std::ptrdiff_t>(x1 - x0) * 4, dst);
  }
  return out;
}

PixelImage decodeImage(const std::vector<std::uint8_t>& bytes) {
  PixelImage out;
  if (bytes.empty() || !codec().decode) return out;
  // A fresh image is returned on failure, so nothing a decoder wrote before giving up reaches the
  // caller.
  if (!codec().decode(bytes.data(), bytes.size(), out) || !out.hasPixels()) return PixelImage{};
  return out;
}

}  // namespace tamrix
