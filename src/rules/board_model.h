#pragma once
// BoardModel: the board as plain data — rows x columns cells, each filled or empty with the
// name of the piece template that filled it, and the tutorial's fillable flag. The rules of
// the game that need no geometry (does a shape fit, which lines are full) are answered
// here; Grid keeps this model in step with its cell objects.
//
// Shape: a piece as integer cell offsets from its reference square (rows down, columns
// right), computed once when the piece template is built.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tamrix {

struct CellOffset {
  int row = 0;     // down
  int column = 0;  // right
  friend bool operator==(CellOffset, CellOffset) = default;
};

class Shape {
 public:
  Shape() = default;
  // offsets[0] is the reference square; offsets are taken as they are (relative to it).
  explicit Shape(std::vector<CellOffset> offsets);

  const std::vector<CellOffset>& offsets() const { return offsets_; }
  bool empty() const { return offsets_.empty(); }
  std::size_t size() const { return offsets_.size(); }
  // Bounds of the offsets, for a cheap "stays on the board" test.
  int minRow() const { return minRow_; }
  int maxRow() const { return maxRow_; }
  int minColumn() const { return minColumn_; }
  int maxColumn() const { return maxColumn_; }

 private:
  std::vector<CellOffset> offsets_;
  int minRow_ = 0, maxRow_ = 0, minColumn_ = 0, maxColumn_ = 0;
};

// Rows and columns in index order, rows first when listed together.
struct FullLines {
  std::vector<int> rows;
  std::vector<int> columns;
  std::size_t count() const { return rows.size() + columns.size(); }
  bool empty() const { return rows.empty() && columns.empty(); }
};

class BoardModel {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  BoardModel() = default;
  // Every cell empty, named `emptyName`, not tutorial-fillable. Sizes below 0 count as 0.
  BoardModel(int rows, int columns, const std::string& emptyName = {});

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  std::size_t cellCount() const { return flags_.size(); }
  // Cell list order: row-major, row 0 at the top.
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }

  bool filled(std::size_t cell) const { return (flags_[cell] & kFilled) != 0; }
  bool tutorialFillable(std::size_t cell) const { return (flags_[cell] & kFillable) != 0; }
  const std::string& name(std::size_t cell) const { return names_[cell]; }
  void setFilled(std::size_t cell, bool value);
  void setTutorialFillable(std::size_t cell, bool value);
  void setName(std::size_t cell, std::string name) { names_[cell] = std::move(name); }

  // The shape with its reference square on `cell`: every square on the board, on an empty
  // cell, and (under the tutorial's rule) on a tutorial-fillable one.
  bool fits(const Shape& shape, std::size_t cell, bool tutorial = false) const;
  // The first cell in list order where the shape fits, or npos (also for an empty shape).
  std::size_t firstFit(const Shape& shape, bool tutorial = false) const;

  FullLines fullLines() const;
  // The lines that would be full once the shape filled its cells at `cell` (which must fit).
  FullLines fullLinesWith(const Shape& shape, std::size_t cell) const;
  // Fills the shape's cells at `cell` (which must fit) and names them.
  void place(const Shape& shape, std::size_t cell, const std::string& name);
  // Empties every cell of the lines and names it `emptyName`.
  void clear(const FullLines& lines, const std::string& emptyName = {});

 private:
  static constexpr std::uint8_t kFilled = 1;
  static constexpr std::uint8_t kFillable = 2;
  FullLines fullLinesOf(const std::vector<std::uint8_t>& flags) const;
  // Every square's cell open, with the reference square on (r, c) and the shape on the board.
  bool openUnder(const Shape& shape, int r, int c, bool tutorial) const;

  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::uint8_t> flags_;
  std::vector<std::string> names_;
};

}  // namespace tamrix
