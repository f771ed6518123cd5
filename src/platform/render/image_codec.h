#pragma once
// Image decode/encode hooks. Core stays free of image libraries: the backend installs libpng
// behind these (installSdlProviders, or installPngImageCodec for tests without a window).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/sprite.h"

namespace tamrix {

struct ImageCodec {
  // Fills out (RGBA) from file bytes; false when the bytes are not an image it reads.
  std::function<bool(const std::uint8_t* data, std::size_t size, PixelImage& out)> decode;
  // withAlpha false: 24-bit RGB (the alpha channel dropped), as app stores require.
  std::function<std::vector<std::uint8_t>(const PixelImage& image, bool withAlpha)> encodePng;
  // The size from the header alone; false when the bytes are not an image it reads.
  std::function<bool(const std::uint8_t* data, std::size_t size, int& width, int& height)> readSize;
};

void setImageCodec(ImageCodec codec);
const ImageCodec& imageCodec();

// An image's pixels: a copy of those it holds, or those of the file it was loaded from
// (PixelImage::file), decoded again. Empty when it has neither, or the file no longer reads.
PixelImage pixelsOf(const PixelImage& image);

}  // namespace tamrix
