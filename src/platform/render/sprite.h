#pragma once
// Sprite: an image (RGBA pixels, loaded once and shared) with pixels-per-unit and a pivot.
// The drawing backend uploads the pixels to a texture the first time it draws them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tamrix {

// Identity of one image for texture caches: every image (and every copy) gets its own
// token, so a cache keyed on the image's address can tell a dead image from a new one there.
struct ImageLife {
  std::shared_ptr<const char> token = std::make_shared<const char>('\0');
  ImageLife() = default;
  ImageLife(const ImageLife&) : ImageLife() {}
  ImageLife& operator=(const ImageLife&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
};

// CPU pixels, 8-bit RGBA, row 0 at the top. An image loaded from a file holds none: it
// keeps the file's name and size, and the drawing backend decodes the file when it makes the
// texture, so a drawn image is in memory once (pixelsOf gives its pixels to code that reads
// them). An image with neither pixels nor a file is a render target's.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string file;           // the PNG it was loaded from; empty for images made in code
  std::uint64_t version = 0;  // bump after changing pixels so textures refresh
  ImageLife life;             // not copied: see ImageLife
  bool empty() const { return width <= 0 || height <= 0; }
  bool hasPixels() const {
    return !empty() && rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  bool isRenderTarget() const { return !empty() && !hasPixels() && file.empty(); }
  void touch() { ++version; }
  // RGBA of one pixel (0 when outside or when the image holds no CPU pixels).
  std::uint32_t pixel(int x, int y) const;
  static PixelImage filled(int width, int height, Color color);
};

struct Sprite {
  std::string name;
  std::shared_ptr<PixelImage> image;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
  bool isValid() const { return image && !image->empty(); }
  Vec2 worldSize() const {
    if (!isValid()) return {};
    return {static_cast<float>(image->width) / pixelsPerUnit, static_cast<float>(image->height) / pixelsPerUnit};
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite around an image made in code (generated art, render targets).
SpritePtr makeSprite(std::string name, std::shared_ptr<PixelImage> image, float pixelsPerUnit = 100,
                     Vec2 pivot = {0.5f, 0.5f});

}  // namespace tamrix
