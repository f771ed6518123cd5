// The board's model stays in step with its cell objects through every way the cells change.
#include <gtest/gtest.h>

#include "board_test_scene.h"

namespace tamrix {
namespace {

::testing::AssertionResult modelMatchesCells(const Grid& g) {
  const BoardModel& m = g.model();
  // Sizes come first: the loop below runs to the model's count and indexes the grid's list with
  // it, so unequal sizes could read out of range.
  if (m.rows() != g.rowsCount || m.columns() != g.columnsCount || m.cellCount() != g.gridPieces.size())
    return ::testing::AssertionFailure() << "model is " << m.rows() << " x " << m.columns();
  for (std::size_t i = 0; i < m.cellCount(); ++i) {
    const GridPiece& c = *g.gridPieces[i];
    // These three values are what the model mirrors for a cell. The first difference ends the
    // comparison and reports its index.
    if (m.filled(i) != c.isFilled || m.tutorialFillable(i) != c.isTutorialFillable ||
        m.name(i) != c.tetrimoPieceThatFillsMeName)
      return ::testing::AssertionFailure() << "cell " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

TEST(GridModel, FollowsEveryChangeOfTheCells) {
  test::BoardScene s;
  EXPECT_TRUE(modelMatchesCells(*s.grid)) << "as generated";
  EXPECT_EQ(s.grid->model().name(0), "none");

  // Row 0 has nine filled cells and column 0 has four, so no set is full and the clear below must
  // return 0.
  s.setBoard({"#########.", "#", "#", "#"});
  s.cell(5, 5).SetTutorialFillable(true);
  EXPECT_TRUE(modelMatchesCells(*s.grid)) << "cells set one by one";
  EXPECT_EQ(s.grid->model().name(s.grid->model().index(0, 3)), "Bar2");

  // The clear's lit copies are filled too, but they are on no board.
  EXPECT_EQ(s.grid->CleanCompletedRowsAndColumns(), 0);
  // One filled cell at the start of each of the ten rows completes column 0 and no row.
  s.setBoard(std::vector<std::string>(10, "#"));
  EXPECT_EQ(s.grid->CleanCompletedRowsAndColumns(), 1) << "column 0";
  // Long enough for the ten copies to be launched but shorter than their 0.8 s life, so they still
  // exist when the model is compared.
  s.engine.stepSeconds(0.2);
  EXPECT_TRUE(modelMatchesCells(*s.grid)) << "after a clear and its copies";
  EXPECT_FALSE(s.grid->model().filled(0));

  const auto snapshot = GridPieceConfiguration("1,Corner3");
  // Two entries are enough for a restore to succeed on this board of 100 cells.
  ASSERT_EQ(s.grid->SetGridByConfiguration({snapshot, GridPieceConfiguration("0,null")}), GridRestoreResult::restored);
  EXPECT_TRUE(modelMatchesCells(*s.grid)) << "after a restore";
  s.grid->TurnOffAllTutorialFillablePieces();
  EXPECT_TRUE(modelMatchesCells(*s.grid)) << "after the tutorial's lights go off";
  s.grid->ClearGrid();
  EXPECT_TRUE(modelMatchesCells(*s.grid)) << "after emptying the board";
}

}  // namespace
}  // namespace tamrix
