/*
 * Holds the one installed rasterizer together with a counter that setTextRasterizer() raises on
 * each call, even when it installs nullptr. The counter starts at 1, so a cache that starts at
 * generation 0 is stale from the outset.
 */
#include "platform/ui/text_rasterizer.h"

#include <utility>

namespace tamrix {
namespace {
struct Installed {
  std::shared_ptr<TextRasterizer> rasterizer;
  std::uint64_t generation = 1;
};
Installed& installed() {
  static Installed i;
  return i;
}
}  // namespace

int TextRasterizer::measure(const std::string& utf8, int pixelSize, bool bold) {
  const std::shared_ptr<PixelImage> img = rasterize(utf8, pixelSize, bold);
  return img ? img->width : 0;
}

std::shared_ptr<TextRasterizer> setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer) {
  ++installed().generation;
  return std::exchange(installed().rasterizer, std::move(rasterizer));
}
TextRasterizer* textRasterizer() { return installed().rasterizer.get(); }
std::uint64_t textRasterizerGeneration() { return installed().generation; }

}  // namespace tamrix
