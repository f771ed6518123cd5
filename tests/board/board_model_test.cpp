// The board model's rules on plain data: where a shape fits, which lines are full, and
// what placing and clearing do. No engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/board_model.h"

namespace tamrix {
namespace {

// Rows top to bottom: '#' filled, 'f' empty and tutorial-fillable, anything else empty.
BoardModel board(const std::vector<std::string>& picture, int rows = 10, int columns = 10) {
  // The picture may be smaller than the board: cells it does not cover stay as the constructor
  // left them. It must not be larger, since nothing here checks its size.
  BoardModel b(rows, columns, "none");
  for (int r = 0; r < static_cast<int>(picture.size()); ++r)
    for (int c = 0; c < static_cast<int>(picture[static_cast<std::size_t>(r)].size()); ++c) {
      const char ch = picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // Both flags are written for each character, so a cell is never filled and fillable at once.
      b.setFilled(b.index(r, c), ch == '#');
      b.setTutorialFillable(b.index(r, c), ch == 'f');
    }
  return b;
}

// Squares are {row, column} offsets from the reference square, with rows growing downwards, so {0,
// 1} is the cell to its right.
const Shape kDot({{0, 0}});
const Shape kBarRight({{0, 0}, {0, 1}});
// An L whose reference square is its lowest: the others lie above and to the right.
const Shape kCornerUp({{0, 0}, {-1, 0}, {0, 1}});
const Shape kSquare({{0, 0}, {0, 1}, {1, 0}, {1, 1}});

// One placement to try: the reference square goes to (row, column), and a null shape stands for a
// shape with no squares.
struct FitsCase {
  const char* name;
  std::vector<std::string> picture;
  const Shape* shape;
  int row, column;
  bool tutorial;
  bool fits;
};

TEST(BoardModel, FitsOnEmptyInBoardCellsOnly) {
  const std::vector<std::string> empty;
  const FitsCase cases[] = {
      {"top-left corner", empty, &kSquare, 0, 0, false, true},
      {"bottom-right corner", empty, &kDot, 9, 9, false, true},
      {"square past the right edge", empty, &kSquare, 0, 9, false, false},
      {"square past the bottom edge", empty, &kSquare, 9, 0, false, false},
      {"square's last fitting column", empty, &kSquare, 8, 8, false, true},
      {"offset above the top row", empty, &kCornerUp, 0, 3, false, false},
      {"offset above, one row down", empty, &kCornerUp, 1, 3, false, true},
      {"reference cell filled", {"#"}, &kDot, 0, 0, false, false},
      {"another square's cell filled", {".#"}, &kBarRight, 0, 0, false, false},
      {"filled cells beside it", {"#..#"}, &kBarRight, 0, 1, false, true},
      {"tutorial: every cell fillable", {"ff"}, &kBarRight, 0, 0, true, true},
      {"tutorial: one cell not fillable", {"f."}, &kBarRight, 0, 0, true, false},
      {"no tutorial: fillable flags ignored", {"f."}, &kBarRight, 0, 0, false, true},
      {"no squares", empty, nullptr, 0, 0, false, false},
  };
  const Shape none;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const BoardModel b = board(tc.picture);
    EXPECT_EQ(b.fits(tc.shape ? *tc.shape : none, b.index(tc.row, tc.column), tc.tutorial), tc.fits);
  }
  // A 10 x 10 board has cells 0 to 99, so 100 is the first index outside and must be refused, not
  // read.
  EXPECT_FALSE(board({}).fits(kDot, 100)) << "a cell past the list";
}

TEST(BoardModel, FirstFitIsTheFirstCellInListOrder) {
  EXPECT_EQ(board({}).firstFit(kSquare), 0u);
  EXPECT_EQ(board({}).firstFit(kCornerUp), 10u) << "row 0 leaves no room above";
  // The holes are (1, 4)-(1, 5) and (3, 8)-(3, 9). The bar fits in both, at cells 14 and 38, and
  // the lower index must win. The full row between them leaves no 2 x 2 space.
  const std::vector<std::string> twoHoles = {"##########", "####..####", "##########", "########..", "##########",
                                             "##########", "##########", "##########", "##########", "##########"};
  EXPECT_EQ(board(twoHoles).firstFit(kBarRight), board({}).index(1, 4));
  EXPECT_EQ(board(twoHoles).firstFit(kSquare), BoardModel::npos) << "no free region that large";
  // Cells 0 and 1 are empty but not fillable. A bar at 1 would still cover cell 1, so the first
  // fit is 2.
  EXPECT_EQ(board({"..ff"}).firstFit(kBarRight, true), 2u);
  EXPECT_EQ(board({}).firstFit(kDot, true), BoardModel::npos) << "tutorial with nothing fillable";
  EXPECT_EQ(board({}).firstFit(Shape{}), BoardModel::npos);
}

TEST(BoardModel, FullRowsAndColumnsAreFoundTogetherAndClearedOnce) {
  // Row 2 and column 7 are full and cross at (2, 7).
  std::vector<std::string> pic(10, ".......#..");
  // Row and column share (2, 7), so 19 cells are filled, not 20, while the count below is of lines
  // and stays 2.
  pic[2] = "##########";
  BoardModel b = board(pic);
  const FullLines full = b.fullLines();
  EXPECT_EQ(full.rows, (std::vector<int>{2}));
  EXPECT_EQ(full.columns, (std::vector<int>{7}));
  EXPECT_EQ(full.count(), 2u);

  // The two lines hold all the filled cells, so the whole board must come out empty. Clearing also
  // resets the names, which the loop checks on each cell.
  b.clear(full, "none");
  EXPECT_TRUE(b.fullLines().empty());
  for (std::size_t i = 0; i < b.cellCount(); ++i) {
    EXPECT_FALSE(b.filled(i)) << i;
    EXPECT_EQ(b.name(i), "none");
  }
}

TEST(BoardModel, PlaceFillsAndNamesTheShapesCellsAndCompletesLines) {
  BoardModel b = board({"########..", "........#."});
  // The gap in row 0 is columns 8 and 9. The bar fills it exactly, while the square would also
  // need (1, 8) and (1, 9).
  const std::size_t at = b.index(0, 8);
  ASSERT_FALSE(b.fits(kSquare, at)) << "(1, 8) is filled";
  ASSERT_TRUE(b.fits(kBarRight, at));
  // Asks which lines would be full with the bar at that cell. The answer is kept to compare with
  // the real placement below, so the forecast and the result cannot drift apart.
  const FullLines would = b.fullLinesWith(kBarRight, at);
  EXPECT_EQ(would.rows, (std::vector<int>{0}));
  EXPECT_TRUE(would.columns.empty());
  EXPECT_FALSE(b.filled(at)) << "asking changes nothing";

  b.place(kBarRight, at, "Bar2");
  EXPECT_TRUE(b.filled(b.index(0, 8)) && b.filled(b.index(0, 9)));
  EXPECT_EQ(b.name(b.index(0, 9)), "Bar2");
  EXPECT_EQ(b.fullLines().rows, would.rows);
  b.clear(b.fullLines(), "none");
  EXPECT_FALSE(b.filled(b.index(0, 0)));
  EXPECT_TRUE(b.filled(b.index(1, 8))) << "cells off the cleared lines stay";
}

TEST(BoardModel, NonSquareBoardsIndexRowMajor) {
  // Unequal sides expose a mix-up of rows and columns: (2, 4) is 2 * 5 + 4 = 14, but a stride of 3
  // would give 10.
  BoardModel b(3, 5);
  EXPECT_EQ(b.cellCount(), 15u);
  EXPECT_EQ(b.index(2, 4), 14u);
  // At (1, 3) the square takes rows 1-2 and columns 3-4, the last place it fits. From row 2 it
  // would need a row 3.
  EXPECT_TRUE(b.fits(kSquare, b.index(1, 3)));
  EXPECT_FALSE(b.fits(kSquare, b.index(2, 0)));
  // A negative side must give a board with no cells, not a product of -4 turned into a huge
  // unsigned size, and a search on it must find nothing.
  EXPECT_EQ(BoardModel(-1, 4).cellCount(), 0u);
  EXPECT_EQ(BoardModel(-1, 4).firstFit(kDot), BoardModel::npos);
}

}  // namespace
}  // namespace tamrix
