#pragma once
// Text: a label. Lines (split at '\n') are rasterized at the size the canvas scaler
// gives, cached until the text, size, weight, canvas scale or rasterizer changes, and
// placed in the rectangle by the alignment; text may overflow the rectangle, unless it
// wraps: then a line wider than the rectangle is broken at its spaces (a word still too
// wide, after a '/', so a long path breaks between its folders).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace tamrix {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public ComponentOf<Text, Graphic> {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = false;

  void draw(const GraphicPlacement& where, DrawList& out) override;

  // The pixel size the text is drawn at under a canvas of this scale and smallest size.
  int pixelSize(float canvasScale, int minFontSize) const;
  // Rasterizes (when the cache is stale) at this pixel size; the lines' images. With a
  // wrap width (pixels, > 0) lines are broken to fit it.
  const std::vector<std::shared_ptr<PixelImage>>& lines(int pixelSize, int wrapWidth = 0);
  // The lines the text is drawn as at this pixel size and wrap width (0: no wrapping).
  std::vector<std::string> layoutLines(int pixelSize, int wrapWidth) const;
  // How often the lines were rasterized (cache misses), for tests and profiling.
  int rasterizeCount() const { return rasterizeCount_; }
  // The pixel size the lines were last rasterized at; -1 before the first draw.
  int drawnPixelSize() const { return cachedSize_; }

 private:
  std::vector<std::shared_ptr<PixelImage>> lines_;
  std::string cachedText_;
  int cachedSize_ = -1;
  int cachedWrap_ = 0;
  bool cachedBold_ = false;
  std::uint64_t cachedGeneration_ = 0;
  int rasterizeCount_ = 0;
};

}  // namespace tamrix
