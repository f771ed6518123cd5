/*
 * Answers the board questions from two parallel arrays, flags and names, indexed row by row.
 * fits() and firstFit() each make sure the shape stays on the board, then leave the cell test to
 * openUnder(). fullLines() and fullLinesWith() share one scan, the latter over a changed copy.
 * place() only fills; full lines stay until the caller passes them to clear().
 */
#include "rules/board_model.h"

#include <algorithm>
#include <cassert>

namespace tamrix {

Shape::Shape(std::vector<CellOffset> offsets) : offsets_(std::move(offsets)) {
  // The bounds start at 0, so they include the reference square: offsets (0,0), (0,1), (1,0) give
  // rows 0 to 1 and columns 0 to 1.
  for (const CellOffset o : offsets_) {
    minRow_ = std::min(minRow_, o.row);
    maxRow_ = std::max(maxRow_, o.row);
    minColumn_ = std::min(minColumn_, o.column);
    maxColumn_ = std::max(maxColumn_, o.column);
  }
}

BoardModel::BoardModel(int rows, int columns, const std::string& emptyName)
    : rows_(std::max(rows, 0)), columns_(std::max(columns, 0)) {
  const std::size_t n = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
  flags_.assign(n, 0);
  names_.assign(n, emptyName);
}

void BoardModel::setFilled(std::size_t cell, bool value) {
  // Touches the filled bit alone; the fillable mark and the name stay.
  flags_[cell] = static_cast<std::uint8_t>(value ? flags_[cell] | kFilled : flags_[cell] & ~kFilled);
}

void BoardModel::setTutorialFillable(std::size_t cell, bool value) {
  flags_[cell] = static_cast<std::uint8_t>(value ? flags_[cell] | kFillable : flags_[cell] & ~kFillable);
}

bool BoardModel::fits(const Shape& shape, std::size_t cell, bool tutorial) const {
  // Also turns away a board without columns, which has no cells, before the division below.
  if (shape.empty() || cell >= flags_.size()) return false;
  const int r = static_cast<int>(cell / static_cast<std::size_t>(columns_));
  const int c = static_cast<int>(cell % static_cast<std::size_t>(columns_));
  if (r + shape.minRow() < 0 || r + shape.maxRow() >= rows_ || c + shape.minColumn() < 0 ||
      c + shape.maxColumn() >= columns_)
    return false;
  return openUnder(shape, r, c, tutorial);
}

bool BoardModel::openUnder(const Shape& shape, int r, int c, bool tutorial) const {
  // A cell is open when it is empty and, under the tutorial, marked fillable.
  const std::uint8_t open = tutorial ? kFillable : 0;
  // Under the tutorial mask is 3 and open is 2: flags 2 pass, while 0 (not marked) and 3 (already
  // filled) fail. Otherwise mask is 1 and open 0, so the mark is ignored.
  const std::uint8_t mask = kFilled | open;
  // Offsets may be negative, so this steps both ways from the reference cell; only the caller's
  // bounds check keeps it inside the array.
  const std::uint8_t* at = flags_.data() + index(r, c);
  for (const CellOffset o : shape.offsets())
    if ((at[o.row * columns_ + o.column] & mask) != open) return false;
  return true;
}

std::size_t BoardModel::firstFit(const Shape& shape, bool tutorial) const {
  if (shape.empty()) return npos;
  // Only anchors that keep the whole shape on the board, in list order.
  const int r0 = std::max(0, -shape.minRow()), r1 = rows_ - 1 - shape.maxRow();
  // On 8 columns, a shape reaching from -1 to 2 gets anchors 1 to 5. A shape too large for the
  // board leaves an empty range, hence npos.
  const int c0 = std::max(0, -shape.minColumn()), c1 = columns_ - 1 - shape.maxColumn();
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (openUnder(shape, r, c, tutorial)) return index(r, c);
  return npos;
}

FullLines BoardModel::fullLinesOf(const std::vector<std::uint8_t>& flags) const {
  FullLines out;
  for (int r = 0; r < rows_; ++r) {
    bool full = true;
    for (int c = 0; c < columns_ && full; ++c) full = (flags[index(r, c)] & kFilled) != 0;
    if (full) out.rows.push_back(r);
  }
  for (int c = 0; c < columns_; ++c) {
    bool full = true;
    for (int r = 0; r < rows_ && full; ++r) full = (flags[index(r, c)] & kFilled) != 0;
    if (full) out.columns.push_back(c);
  }
  return out;
}

FullLines BoardModel::fullLines() const { return fullLinesOf(flags_); }

FullLines BoardModel::fullLinesWith(const Shape& shape, std::size_t cell) const {
  assert(fits(shape, cell) && "fullLinesWith: the shape must fit there");
  // Works on a copy, so asking changes nothing on the board.
  std::vector<std::uint8_t> after = flags_;
  const int r = static_cast<int>(cell / static_cast<std::size_t>(columns_));
  const int c = static_cast<int>(cell % static_cast<std::size_t>(columns_));
  for (const CellOffset o : shape.offsets()) after[index(r + o.row, c + o.column)] |= kFilled;
  return fullLinesOf(after);
}

void BoardModel::place(const Shape& shape, std::size_t cell, const std::string& name) {
  // Checks the plain rule only; the tutorial's rule is for the caller to ask of fits() beforehand.
  assert(fits(shape, cell) && "place: the shape must fit there");
  const int r = static_cast<int>(cell / static_cast<std::size_t>(columns_));
  const int c = static_cast<int>(cell % static_cast<std::size_t>(columns_));
  for (const CellOffset o : shape.offsets()) {
    const std::size_t k = index(r + o.row, c + o.column);
    flags_[k] |= kFilled;
    names_[k] = name;
  }
}

void BoardModel::clear(const FullLines& lines, const std::string& emptyName) {
  auto empty = [&](std::size_t k) {
    // The fillable mark survives clearing.
    flags_[k] = static_cast<std::uint8_t>(flags_[k] & ~kFilled);
    names_[k] = emptyName;
  };
  // The lines were found beforehand, so emptying a row cannot hide a full column that crosses it;
  // the shared cell is just emptied twice.
  for (const int r : lines.rows)
    for (int c = 0; c < columns_; ++c) empty(index(r, c));
  for (const int c : lines.columns)
    for (int r = 0; r < rows_; ++r) empty(index(r, c));
}

}  // namespace tamrix
