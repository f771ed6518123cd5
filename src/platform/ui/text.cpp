/*
 * Rasterizes each line of a label into an image and places the images as quads. Drawing converts
 * the font size to pixels, fetches the cached or fresh images, and divides their sizes by the
 * canvas scale to lay them out in canvas units. Every line takes the height of the tallest image.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_rasterizer.h"

namespace tamrix {

const std::vector<std::shared_ptr<PixelImage>>& Text::lines(int pixelSize) {
  const std::uint64_t gen = textRasterizerGeneration();
  if (pixelSize == cachedSize_ && bold == cachedBold_ && gen == cachedGeneration_ && text == cachedText_)
    return lines_;
  cachedText_ = text;
  cachedSize_ = pixelSize;
  cachedBold_ = bold;
  cachedGeneration_ = gen;
  lines_.clear();
  TextRasterizer* r = textRasterizer();
  // The cache key is already stored, so an empty result is cached too; installing a rasterizer
  // changes the generation and causes a retry.
  if (!r || text.empty()) return lines_;
  ++rasterizeCount_;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    const std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    // An empty line keeps a null entry so that it still takes up its height in draw.
    lines_.push_back(line.empty() ? nullptr : r->rasterize(line, pixelSize, bold));
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return lines_;
}

int Text::pixelSize(float canvasScale, int minFontSize) const {
  const float scale = canvasScale > 0 ? canvasScale : 1;
  // The minimum applies before scaling: fontSize 10, minimum 12 and scale 1.5 give 18 pixels.
  const int size = std::max(fontSize, minFontSize);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

void Text::draw(const GraphicPlacement& where, DrawList& out) {
  const float scale = where.canvasScale > 0 ? where.canvasScale : 1;
  const auto& imgs = lines(pixelSize(where.canvasScale, where.minFontSize));
  float lineH = 0;
  for (const auto& img : imgs)
    if (img && !img->empty()) lineH = std::max(lineH, static_cast<float>(img->height) / scale);
  if (lineH == 0) return;

  const UiRect& r = where.rect;
  const float total = lineH * static_cast<float>(imgs.size());
  // The enum holds three columns per row: MiddleRight is 5, so col is 2 and row is 1.
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Upper edge of the text block; in the middle row, height 100 and total 40 put it at r.y + 70,
  // leaving 30 on both sides.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
  for (const auto& img : imgs) {
    top -= lineH;
    if (!img || img->empty()) continue;
    const float w = static_cast<float>(img->width) / scale, h = static_cast<float>(img->height) / scale;
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    addQuad(where, x, top + (lineH - h), w, h, img.get(), {0, 0, 1, 1}, where.color, out);
  }
}

}  // namespace tamrix
