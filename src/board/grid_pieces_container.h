#pragma once
// GridPiecesContainer: parent of every board cell; moving it moves the whole board.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"

namespace tamrix {

class GridPiecesContainer : public ComponentOf<GridPiecesContainer> {
 public:
  // Mean of the cells' local positions (cells of Grid::instance).
  Vec3 GetCenterPosition() const;
  // Shifts the container so the cells' mean lands on its parent's anchor.
  void MoveToCenter();
};

}  // namespace tamrix
