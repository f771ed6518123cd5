#pragma once
// The smallest game in which a move clears a line: rows of Dot1 full but for their last
// cell, and the Dot1 on the first spawn point dragged onto a cell.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "board/grid.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "support/headless_engine.h"

namespace tamrix::test {

// A saved board string: rows 0 .. rows - 1 filled but for column 9.
inline std::string rowsShortOfLastCell(int rows) {
  std::string out;
  for (int i = 0; i < 100; ++i) {
    const bool filled = i < rows * 10 && i % 10 != 9;
    out += std::string(i ? ";" : "") + (filled ? "1,Dot1" : "0,null");
  }
  return out;
}

// The Dot1 on spawn point 0 dragged onto (row, column); returns on the frame after the lift.
inline void dropDot(HeadlessEngine& h, int row, int column) {
  Tetrimo& dot = *TetrimoSpawner::instance->spawnedTetrimos[0];
  ASSERT_EQ(dot.sceneObject().name(), "Dot1");
  const Vec3 cell = Grid::instance->cellWorldPositions()[static_cast<std::size_t>(row * 10 + column)];
  const Vec3 origin = cell - dot.referenceSquareOffset();
  h.touch(0).began(dot.originalSpawnPos.xy());
  h.step();
  h.touch(0).moved({origin.x, origin.y - dot.liftAboveFinger()});
  h.stepSeconds(0.2);
  h.touch(0).ended();
  h.step();
}

}  // namespace tamrix::test
