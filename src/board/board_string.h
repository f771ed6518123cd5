#pragma once
// The stored board string: cell tokens joined by ";", one per cell in cell-list order.
// Stored text is never trusted: this reader checks the shape before anything is applied.
#include <cstddef>
#include <string_view>
#include <vector>

#include "board/grid_piece_configuration.h"

namespace tamrix {

enum class BoardStringStatus {
  ok,
  tokenWithoutComma,  // e.g. the stored default "0"
  tooManyTokens,      // more tokens than the board has cells
};

struct ParsedBoardString {
  BoardStringStatus status = BoardStringStatus::ok;
  std::vector<GridPieceConfiguration> configs;  // empty unless status is ok
};

// Splits text at every ";" (empty pieces count) and parses each token. Stops reading as
// soon as the text holds more than cellCount tokens, so a huge string costs little.
ParsedBoardString parseBoardString(std::string_view text, std::size_t cellCount);

}  // namespace tamrix
