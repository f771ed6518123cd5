/*
 * Reads and fills CPU pixels and wraps images in sprites. Filling stores red, green, blue and
 * alpha bytes in that order, and reading packs them with red in the highest byte.
 */
#include "platform/render/sprite.h"

#include <algorithm>

namespace tamrix {
namespace {
// Rounds by adding a half: the value is clamped first, so it is never negative.
std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}
}  // namespace

std::uint32_t PixelImage::pixel(int x, int y) const {
  if (!hasPixels() || x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Rows come first, four bytes a pixel: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 =
  // 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        4;
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
         rgba[i + 3];
}

PixelImage PixelImage::filled(int width, int height, Color color) {
  PixelImage img;
  // A negative side becomes 0, which gives an empty image with no bytes.
  img.width = std::max(width, 0);
  img.height = std::max(height, 0);
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  const std::uint8_t px[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::copy(px, px + 4, img.rgba.begin() + static_cast<long>(i));
  return img;
}

SpritePtr makeSprite(std::string name, std::shared_ptr<PixelImage> image, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->image = std::move(image);
  // worldSize() divides by this, so zero, negative and NaN values become 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot = pivot;
  return s;
}

}  // namespace tamrix
