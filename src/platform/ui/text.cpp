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
  while (from <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', from);
    const std::string word = paragraph.substr(from, space == std::string::npos ? std::string::npos : space - from);
    if (fits(word)) {
      pieces.push_back({word, true});
    } else {
      std::size_t at = 0;
      bool first = true;
      while (at < word.size()) {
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

}  // namespace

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

const std::vector<std::shared_ptr<PixelImage>>& Text::lines(int pixelSize, int wrapWidth) {
  const std::uint64_t gen = textRasterizerGeneration();
  if (pixelSize == cachedSize_ && wrapWidth == cachedWrap_ && bold == cachedBold_ && gen == cachedGeneration_ &&
      text == cachedText_)
    return lines_;
  cachedText_ = text;
  cachedSize_ = pixelSize;
  cachedWrap_ = wrapWidth;
  cachedBold_ = bold;
  cachedGeneration_ = gen;
  lines_.clear();
  TextRasterizer* r = textRasterizer();
  if (!r || text.empty()) return lines_;
  ++rasterizeCount_;
  for (const std::string& line : layoutLines(pixelSize, wrapWidth))
    lines_.push_back(line.empty() ? nullptr : r->rasterize(line, pixelSize, bold));
  return lines_;
}

int Text::pixelSize(float canvasScale, int minFontSize) const {
  const float scale = canvasScale > 0 ? canvasScale : 1;
  const int size = std::max(fontSize, minFontSize);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

void Text::draw(const GraphicPlacement& where, DrawList& out) {
  const float scale = where.canvasScale > 0 ? where.canvasScale : 1;
  const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(where.rect.width * scale))) : 0;
  const auto& imgs = lines(pixelSize(where.canvasScale, where.minFontSize), wrapWidth);
  float lineH = 0;
  for (const auto& img : imgs)
    if (img && !img->empty()) lineH = std::max(lineH, static_cast<float>(img->height) / scale);
  if (lineH == 0) return;

  const UiRect& r = where.rect;
  const float total = lineH * static_cast<float>(imgs.size());
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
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
