#include "platform/ui/text_rasterizer.h"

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

void setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer) {
  installed().rasterizer = std::move(rasterizer);
  ++installed().generation;
}
TextRasterizer* textRasterizer() { return installed().rasterizer.get(); }
std::uint64_t textRasterizerGeneration() { return installed().generation; }

}  // namespace tamrix
