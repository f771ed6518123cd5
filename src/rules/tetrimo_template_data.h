#pragma once
// The text of one piece template (assets/Tetrimos/<name>.json), checked. The game builds its
// piece objects from it, the rules their shapes and weights, the authoring tool writes it.
//
//   {
//     "weight": 10,               // int 0 .. 1000000: draw weight of the deal
//     "color": "skyblue",         // palette name (kPaletteNames)
//     "sprite": "fangkuai1",      // optional: sprite of every square (default "fangkuai1")
//     "squares": [[0, 0], [1, 0], [2, 0], [2, 1]]
//   }
// "squares": 1 to kMaxSquares distinct cells as integer [x, y] (x to the right, y up) in
// cells; any origin. The first square is the piece's reference square.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board_model.h"

namespace tamrix {

struct TetrimoTemplateData {
  static constexpr int kMaxSquares = 25;
  static constexpr int kMaxCoordinate = 10;  // |x|, |y| at most this
  static constexpr std::size_t kMaxFileBytes = 64u << 10;

  int weight = 0;
  std::string color;
  std::string sprite = "fangkuai1";
  std::vector<std::array<int, 2>> squares;
};

struct TetrimoTemplateParse {
  bool ok = false;
  std::string error;  // what is wrong, when !ok
  TetrimoTemplateData data;
};

// The palette's colour names, colour-blind safe.
inline constexpr std::array<const char*, 8> kPaletteNames = {"orange", "skyblue",    "green",  "yellow",
                                                             "blue",   "vermillion", "purple", "grey"};
bool isPaletteName(std::string_view name);

// Checks one template file's text; never throws.
TetrimoTemplateParse parseTetrimoTemplate(std::string_view json);

// The squares as board offsets from the first square (rows down, columns right).
Shape shapeOfSquares(const std::vector<std::array<int, 2>>& squares);

}  // namespace tamrix
