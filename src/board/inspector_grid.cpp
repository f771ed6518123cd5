/*
 * Checks an authored mask twice: on construction against its own row and column counts, and later
 * against a real board. A default-constructed mask skips the first check and holds no flags.
 */
#include "board/inspector_grid.h"

#include <string>

#include "board/authoring_check.h"
#include "board/grid.h"

namespace tamrix {

InspectorGrid::InspectorGrid(std::int32_t rows_, std::int32_t columns_, std::vector<bool> bools)
    : rows(rows_), columns(columns_), enabledBools(std::move(bools)) {
  authoringCheck(rows >= 1 && columns >= 1, "InspectorGrid needs rows and columns of at least 1 (got " +
                                                std::to_string(rows) + " x " + std::to_string(columns) + ")");
  // Multiplied in 64 bits, since 65536 x 65536 would overflow a 32-bit int.
  const auto cells = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
  // Reads the member, because the parameter has already been moved from.
  authoringCheck(enabledBools.size() == cells, "InspectorGrid of " + std::to_string(rows) + " x " +
                                                   std::to_string(columns) + " needs " + std::to_string(cells) +
                                                   " flags, has " + std::to_string(enabledBools.size()));
}

// Call this after the grid has generated its cells, as it compares with the gridPieces list. Rows
// and columns are compared separately, so a 4 x 6 mask fails on a 6 x 4 board although both have
// 24 cells.
void InspectorGrid::checkMatches(const Grid& grid) const {
  authoringCheck(rows == grid.rowsCount && columns == grid.columnsCount &&
                     enabledBools.size() == grid.gridPieces.size(),
                 "InspectorGrid of " + std::to_string(rows) + " x " + std::to_string(columns) + " (" +
                     std::to_string(enabledBools.size()) + " flags) does not match the board of " +
                     std::to_string(grid.rowsCount) + " x " + std::to_string(grid.columnsCount) +
                     ": give it one flag per board cell");
}

}  // namespace tamrix
