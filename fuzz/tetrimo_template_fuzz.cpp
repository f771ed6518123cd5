// Fuzz target: one piece template file read. An accepted file holds only what a template
// may hold; a refused one says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pieces/tetrimo_templates.h"
#include "platform/core/math.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tamrix::TetrimoTemplates;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tamrix::TetrimoTemplateParse parsed = tamrix::parseTetrimoTemplate(text);
  if (!parsed.ok) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  const auto& d = parsed.data;
  tamrix::Color color;
  // paletteColor is called for its verdict on the name; the colour it writes is not used.
  if (d.weight < 0 || d.weight > 1'000'000 || !tamrix::paletteColor(d.color, color) || d.sprite.empty()) std::abort();
  // Between one and kMaxSquares squares are allowed, so an accepted piece is never empty.
  if (d.squares.empty() || d.squares.size() > static_cast<std::size_t>(TetrimoTemplates::kMaxSquares)) std::abort();
  for (std::size_t i = 0; i < d.squares.size(); ++i) {
    for (const int v : d.squares[i])
      if (v < -TetrimoTemplates::kMaxCoordinate || v > TetrimoTemplates::kMaxCoordinate) std::abort();
    // Searching from i + 1 compares each pair of squares once and never a square with itself; a
    // match means the parser let a duplicate through.
    if (std::find(d.squares.begin() + static_cast<std::ptrdiff_t>(i) + 1, d.squares.end(), d.squares[i]) !=
        d.squares.end())
      std::abort();
  }
  return 0;
}
