#pragma once
// TextRasterizer: turns one line of UTF-8 text into white glyphs on transparent pixels
// (coverage in alpha), so widgets colour it by modulation. The backend installs one
// (SDL_ttf); with none installed text draws nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace tamrix {

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // nullptr (or an empty image) when the text cannot be drawn; the image's height is the
  // font's line height at pixelSize.
  virtual std::shared_ptr<PixelImage> rasterize(const std::string& utf8, int pixelSize, bool bold) = 0;
  // The width in pixels the line is drawn at; by default that of its rasterized image.
  virtual int measure(const std::string& utf8, int pixelSize, bool bold);
};

// Returns the one it replaces (so a test can put it back).
std::shared_ptr<TextRasterizer> setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer);
TextRasterizer* textRasterizer();
// Changes with every setTextRasterizer, so cached text knows it must be drawn again.
std::uint64_t textRasterizerGeneration();

}  // namespace tamrix
