#pragma once
// Sprite: an image (RGBA pixels, loaded once and shared) with pixels-per-unit and a pivot.
// The drawing backend uploads the pixels to a texture the first time it draws them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tamrix {

// CPU pixels, 8-bit RGBA, row 0 at the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t version = 0;  // bump after changing pixels so textures refresh
  bool empty() const { return width <= 0 || height <= 0; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<PixelImage> image;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
  bool isValid() const { return image && !image->empty(); }
  Vec2 worldSize() const {
    return isValid() ? Vec2{image->width / pixelsPerUnit, image->height / pixelsPerUnit} : Vec2{};
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace tamrix
