/*
 * Centres the board by averaging the local positions of the non-null cells in Grid::instance and
 * moving the container back by that mean.
 */
#include "board/grid_pieces_container.h"

#include "board/grid.h"
#include "board/grid_piece.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

Vec3 GridPiecesContainer::GetCenterPosition() const {
  Vec3 sum{};
  int count = 0;
  if (Grid* grid = Grid::instance.get()) {
    for (const auto& p : grid->gridPieces) {
      if (!p) continue;
      sum = sum + p->transform().localPosition();
      ++count;
    }
  }
  if (count == 0) return {};  // no cells: nothing to centre
  const auto n = static_cast<float>(count);
  return {sum.x / n, sum.y / n, sum.z / n};
}

void GridPiecesContainer::MoveToCenter() {
  // The shift is relative to the current position: from x = 0 with mean 2 it goes to -2.
  transform().setLocalPosition(transform().localPosition() - GetCenterPosition());
}

}  // namespace tamrix
