/*
 * Lays out, rasterizes and draws a text as one image per line. Drawing first picks a pixel size,
 * enlarged by the canvas's text scale only as far as the rectangle allows, then fetches the line
 * images for that size and wrap width, and places them by alignment. Line images and the fitted
 * size are cached and recomputed when the text, size, boldness or rasterizer generation changes.
 * Sizes and wrap widths are in screen pixels, while placement is in canvas units, so image sizes
 * are divided by the canvas scale.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_rasterizer.h"

namespace tamrix {

namespace {

// One paragraph broken greedily to fit `width` pixels. The pieces are its words, and the
// folders of a word that alone is too wide; a piece wider than the width keeps a line of
// its own.
void wrapParagraph(const std::string& paragraph, int width, int pixelSize, bool bold, TextRasterizer& r,
                   std::vector<std::string>& out) {
  const auto fits = [&](const std::string& s) { return r.measure(s, pixelSize, bold) <= width; };
  if (fits(paragraph)) {
    out.push_back(paragraph);
    return;
  }
  struct Piece {
    std::string text;
    bool afterSpace;
  };
  std::vector<Piece> pieces;
  std::size_t from = 0;
  // The <= lets a trailing space yield a last empty word, so spaces at the end or doubled inside
  // survive as empty pieces.
  while (from <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', from);
    const std::string word = paragraph.substr(from, space == std::string::npos ? std::string::npos : space - from);
    if (fits(word)) {
      pieces.push_back({word, true});
    } else {
      std::size_t at = 0;
      bool first = true;
      while (at < word.size()) {
        // Searching from at + 1 keeps every piece non-empty and a leading slash attached:
        // "/usr/lib" splits into "/usr/" and "lib". Only the first piece is marked as following a
        // space, so the rest rejoin without one.
        const std::size_t slash = word.find('/', at + 1);
        const std::size_t end = slash == std::string::npos ? word.size() : slash + 1;
        pieces.push_back({word.substr(at, end - at), first});
        first = false;
        at = end;
      }
    }
    if (space == std::string::npos) break;
    from = space + 1;
  }
  std::string line;
  bool started = false;
  for (const Piece& p : pieces) {
    const std::string joined = started ? line + (p.afterSpace ? " " : "") + p.text : p.text;
    // The first piece is taken even if too wide; otherwise an empty line would be put out before
    // it.
    if (!started || fits(joined)) {
      line = joined;
      started = true;
    } else {
      out.push_back(line);
      line = p.text;
    }
  }
  out.push_back(line);
}

// The first and one past the last pixel row with any coverage; {0, 0} for none.
std::pair<int, int> inkRowsOf(const PixelImage* img) {
  // An image that offers no pixels to read counts as inked over its full height.
  if (!img || !img->hasPixels()) return {0, img ? img->height : 0};
  int first = -1, last = -1;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x)
      if (img->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img->width) + static_cast<std::size_t>(x)) *
                        4 +
                    3]) {
        // One covered pixel settles the row. Coverage is the fourth byte of each pixel, its alpha.
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first, last + 1};
}

}  // namespace

// Splits at newlines first and wraps each part on its own. Empty lines are kept, so "a\n" gives
// two lines. A wrapWidth of 0, or no rasterizer, leaves the parts unwrapped.
std::vector<std::string> Text::layoutLines(int pixelSize, int wrapWidth) const {
  std::vector<std::string> out;
  TextRasterizer* r = textRasterizer();
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    const std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    if (wrapWidth > 0 && r && !line.empty())
      wrapParagraph(line, wrapWidth, pixelSize, bold, *r, out);
    else
      out.push_back(line);
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return out;
}

// The returned reference is to the cache itself, and a later call with another size, width or text
// refills it.
const std::vector<std::shared_ptr<PixelImage>>& Text::lines(int pixelSize, int wrapWidth) {
  const std::uint64_t gen = textRasterizerGeneration();
  if (pixelSize == cachedSize_ && wrapWidth == cachedWrap_ && bold == cachedBold_ && gen == cachedGeneration_ &&
      text == cachedText_)
    return lines_;
  // The key is stored even when there is no rasterizer, so the empty result stands until the
  // generation or another input changes.
  cachedText_ = text;
  cachedSize_ = pixelSize;
  cachedWrap_ = wrapWidth;
  cachedBold_ = bold;
  cachedGeneration_ = gen;
  lines_.clear();
  TextRasterizer* r = textRasterizer();
  if (!r || text.empty()) return lines_;
  ++rasterizeCount_;
  ink_.clear();
  for (const std::string& line : layoutLines(pixelSize, wrapWidth)) {
    // An empty line becomes a null image rather than being skipped, so draw still leaves room for
    // it and ink_ keeps the same indices as lines_.
    lines_.push_back(line.empty() ? nullptr : r->rasterize(line, pixelSize, bold));
    ink_.push_back(inkRowsOf(lines_.back().get()));
  }
  return lines_;
}

// The minimum applies before scaling: font size 14 with minimum 16 at scale 1.5 gives 24 pixels.
// The result is at least 1.
int Text::pixelSize(float canvasScale, int minFontSize) const {
  const float scale = canvasScale > 0 ? canvasScale : 1;
  const int size = std::max(fontSize, minFontSize);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// The result lies between the unscaled size and the fully grown one. A text that already overflows
// at its own size keeps that size and is not shrunk.
int Text::drawnSizeIn(const GraphicPlacement& where) {
  const int base = pixelSize(where.canvasScale, where.minFontSize);
  if (where.textScale <= 1.0f) return base;
  const int grown = std::max(base, static_cast<int>(std::lround(static_cast<float>(base) * where.textScale)));
  TextRasterizer* r = textRasterizer();
  if (text.empty() || !r) return grown;
  const float scale = where.canvasScale > 0 ? where.canvasScale : 1;
  const int width = std::max(1, static_cast<int>(std::floor(where.rect.width * scale)));
  const int height = static_cast<int>(std::floor(where.rect.height * scale));
  const std::uint64_t gen = textRasterizerGeneration();
  // Fitting measures every line, possibly at several sizes, so the answer is reused while these
  // inputs match.
  if (fit_.text == text && fit_.base == base && fit_.grown == grown && fit_.width == width && fit_.height == height &&
      fit_.bold == bold && fit_.generation == gen)
    return fit_.size;
  // The font's line height, taken once at the own size: it grows in proportion.
  const std::shared_ptr<PixelImage> sample = r->rasterize("M", base, bold);
  const float linePerPixel = sample && sample->height > 0
                                 ? static_cast<float>(sample->height) / static_cast<float>(base)
                                 : 1.2f;
  // The largest size whose lines fit the rectangle: as wide as it (a wrapping text breaks
  // its lines to it instead) and their height within its height.
  const auto fits = [&](int px) {
    const std::vector<std::string> laid = layoutLines(px, wrap ? width : 0);
    if (static_cast<float>(laid.size()) * linePerPixel * static_cast<float>(px) > static_cast<float>(height))
      return false;
    if (wrap) return true;
    for (const std::string& line : laid)
      if (r->measure(line, px, bold) > width) return false;
    return true;
  };
  // Glyphs widen almost in proportion to the size: the estimate from the own size is
  // checked, and stepped down the pixel or two rounding may take.
  const std::vector<std::string> own = layoutLines(base, wrap ? width : 0);
  int widest = 0;
  if (!wrap)
    for (const std::string& line : own) widest = std::max(widest, r->measure(line, base, bold));
  const float tall = static_cast<float>(own.size()) * linePerPixel;
  // Starts from the full growth and takes the tighter limit. At base 20 grown to 30, a widest line
  // of 160 in a width of 200 allows 25; one line at 1.2 per pixel in a height of 40 allows 33, so
  // 25 is tried first.
  int size = grown;
  if (widest > 0)
    size = std::min(size, static_cast<int>(std::floor(static_cast<float>(base) * static_cast<float>(width) /
                                                      static_cast<float>(widest))));
  if (tall > 0) size = std::min(size, static_cast<int>(std::floor(static_cast<float>(height) / tall)));
  // For wrapped text the height limit used the line count at the own size. Larger glyphs may break
  // into more lines, which the loop below catches by testing each size.
  size = std::max(size, base);
  while (size > base && !fits(size)) --size;
  fit_ = {text, base, grown, width, height, bold, gen, size};
  return size;
}

void Text::draw(const GraphicPlacement& where, DrawList& out) {
  const float scale = where.canvasScale > 0 ? where.canvasScale : 1;
  const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(where.rect.width * scale))) : 0;
  const auto& imgs = lines(drawnSizeIn(where), wrapWidth);
  // The tallest image sets the height of every line, in canvas units.
  float lineH = 0;
  for (const auto& img : imgs)
    if (img && !img->empty()) lineH = std::max(lineH, static_cast<float>(img->height) / scale);
  if (lineH == 0) return;

  const UiRect& r = where.rect;
  const float total = lineH * static_cast<float>(imgs.size());
  // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row 1,
  // which is right and middle.
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // For the middle row, a rectangle from -50 to 50 with 40 of text starts at -50 + (100 + 40) / 2
  // = 20 and ends at -20.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
  float left = 1e30f, bottom = 1e30f, right = -1e30f, high = -1e30f;  // local units, y up
  for (std::size_t i = 0; i < imgs.size(); ++i) {
    const auto& img = imgs[i];
    // Moves down before the empty check, so blank lines take up their height.
    top -= lineH;
    if (!img || img->empty()) continue;
    const float w = static_cast<float>(img->width) / scale, h = static_cast<float>(img->height) / scale;
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // A shorter image hangs from the top of its line.
    const float y = top + (lineH - h);
    addQuad(where, x, y, w, h, img.get(), {0, 0, 1, 1}, where.color, out);
    // Row 0 of the image is its top edge (y + h).
    const auto [inkTop, inkEnd] = i < ink_.size() ? ink_[i] : std::pair<int, int>{0, img->height};
    if (inkEnd <= inkTop) continue;
    // Sideways the whole image counts, but vertically only the inked rows do, so drawnRect_ leaves
    // out blank rows above and below the glyphs.
    left = std::min(left, x);
    right = std::max(right, x + w);
    bottom = std::min(bottom, y + h - static_cast<float>(inkEnd) / scale);
    high = std::max(high, y + h - static_cast<float>(inkTop) / scale);
  }
  // No line had ink, so the bounds still hold their starting values and must not be mapped.
  if (right < left) {
    drawnRect_ = {};
    return;
  }
  // Screen y runs down, so the mapped corners may swap order; min and abs restore a positive size.
  const Vec3 a = where.toScreen.apply({left, high, 0}), b = where.toScreen.apply({right, bottom, 0});
  drawnRect_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace tamrix
