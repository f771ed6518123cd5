#pragma once
// RenderTexture: an off-screen image a camera draws into (camera.targetTexture, or
// Camera::renderOnce). Its `image` identifies it in draw items and sprites: the backend
// draws the GPU copy, so the image carries a size but no CPU pixels until readPixels().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

namespace tamrix {

struct RenderTexture {
  RenderTexture(int w, int h);
  static std::shared_ptr<RenderTexture> create(int w, int h) { return std::make_shared<RenderTexture>(w, h); }

  int width = 0;
  int height = 0;
  std::shared_ptr<PixelImage> image;  // size only; use as DrawItem::image or a sprite's image

  // The pixels the last camera drew (empty without a drawing backend or before any draw).
  PixelImage readPixels() const;
  // Gives back the backend's texture while nothing draws into it or shows it (a full-screen
  // picture costs megabytes); the next draw into it starts from a cleared picture.
  void release() const;
};

enum class PngChannels { Rgba, Rgb };

// PNG bytes of an image (empty, with a log line, when no encoder is installed or it fails).
// Rgb drops the alpha channel from the file.
std::vector<std::uint8_t> encodePng(const PixelImage& image, PngChannels channels = PngChannels::Rgba);
// Writes encodePng(image) to path; false (and a log line) on failure.
bool savePng(const PixelImage& image, const std::string& path, PngChannels channels = PngChannels::Rgba);
// The w x h rectangle of image at (x, y) (top-left origin); pixels outside the image are
// transparent black rather than whatever a platform read would leave there.
PixelImage cropImage(const PixelImage& image, int x, int y, int w, int h);
// Decodes PNG (or any installed format) bytes; an empty image when it cannot.
PixelImage decodeImage(const std::vector<std::uint8_t>& bytes);

}  // namespace tamrix
