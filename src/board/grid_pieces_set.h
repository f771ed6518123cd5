#pragma once
// GridPiecesSet: one row or one column of the board, holding references to its cells.
#include <cstdint>
#include <vector>

#include "platform/scene_graph/ref.h"

namespace tamrix {

class GridPiece;

class GridPiecesSet {
 public:
  enum class Type : std::int32_t { column = 0, row = 1 };

  GridPiecesSet() = default;
  GridPiecesSet(int count, Type setType);

  Type setType = Type::row;
  // For a row, index = column number; for a column, index = row number.
  std::vector<Ref<GridPiece>> gridPieces;

  // Every cell filled (an empty set counts as filled).
  bool AllPiecesFilled() const;
  void Clean() const;
  // Every empty cell shows its drop shadow: the dragged piece would complete this set.
  bool CanHighLight() const;
  // Lit block sprite on every filled cell.
  void HighLight() const;
};

}  // namespace tamrix
