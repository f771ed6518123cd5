#pragma once
// InspectorGrid: an authored board mask, one flag per cell in cell-list order
// (entry r * columns + c is row r, column c).
#include <cstdint>
#include <vector>

namespace tamrix {

class Grid;

class InspectorGrid {
 public:
  InspectorGrid() = default;
  // Asserts when rows or columns is below 1 or the flags are not rows * columns.
  InspectorGrid(std::int32_t rows, std::int32_t columns, std::vector<bool> enabledBools);

  std::int32_t rows = 0;
  std::int32_t columns = 0;

  // The flags themselves, not a copy.
  std::vector<bool>& GetEnabledBools() { return enabledBools; }
  const std::vector<bool>& GetEnabledBools() const { return enabledBools; }

  // Asserts, naming what to fix, unless the mask has one entry per cell of grid.
  void checkMatches(const Grid& grid) const;

 private:
  std::vector<bool> enabledBools;
};

}  // namespace tamrix
