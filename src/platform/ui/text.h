#pragma once
// Text: a label. Lines (split at '\n') are rasterized at the size the canvas scaler
// gives, cached until the text, size, weight, canvas scale or rasterizer changes, and
// placed in the rectangle by the alignment; text may overflow the rectangle, unless it
// wraps: then a line wider than the rectangle is broken at its spaces (a word still too
// wide, after a '/', so a long path breaks between its folders). Under a canvas with a
// text scale the text grows by it as far as its rectangle's width holds the widest line
// and its height holds the lines (never below its own size).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace tamrix {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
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
  // The pixel size it is drawn at in this placement, text scale included.
  int drawnSizeIn(const GraphicPlacement& where);
  // Rasterizes (when the cache is stale) at this pixel size; the lines' images. With a
  // wrap width (pixels, > 0) lines are broken to fit it.
  const std::vector<std::shared_ptr<PixelImage>>& lines(int pixelSize, int wrapWidth = 0);
  // The lines the text is drawn as at this pixel size and wrap width (0: no wrapping).
  std::vector<std::string> layoutLines(int pixelSize, int wrapWidth) const;
  // How often the lines were rasterized (cache misses), for tests and profiling.
  int rasterizeCount() const { return rasterizeCount_; }
  // The pixel size the lines were last rasterized at; -1 before the first draw.
  int drawnPixelSize() const { return cachedSize_; }
  // Screen pixels the glyphs' ink covered when last drawn (the lines' width, the rows with
  // coverage; empty before the first draw).
  RectF drawnRect() const { return drawnRect_; }

 private:
  std::vector<std::shared_ptr<PixelImage>> lines_;
  std::string cachedText_;
  int cachedSize_ = -1;
  int cachedWrap_ = 0;
  bool cachedBold_ = false;
  std::uint64_t cachedGeneration_ = 0;
  int rasterizeCount_ = 0;
  RectF drawnRect_{};
  std::vector<std::pair<int, int>> ink_;  // per line: first and one past the last inked row
  // The last fitted size and what it was fitted for.
  struct Fit {
    std::string text;
    int base = -1, grown = -1, width = -1, height = -1;
    bool bold = false;
    std::uint64_t generation = 0;
    int size = -1;
  } fit_;
};

}  // namespace tamrix
