// Board generation: cells, cell list order, names, positions, centring and colliders.
#include <gtest/gtest.h>

#include "board/grid_pieces_container.h"
#include "board/inspector_grid.h"
#include "board_test_scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

// Distance between neighbouring cell centres in world units. The expected positions below derive
// from it: ten cells span 10 x 0.57 = 5.7 units.
constexpr float kPitch = 0.57f;
constexpr float kEps = 1e-4f;

TEST(GridGeneration, TenByTenInRowMajorOrderWithSharedSets) {
  test::BoardScene s;
  Grid& g = *s.grid;
  // Asserted, not expected, because the loops below index up to 9 x 10 + 9 = 99 and would read
  // past a shorter list.
  ASSERT_EQ(g.gridPieces.size(), 100u);
  ASSERT_EQ(g.rows.size(), 10u);
  ASSERT_EQ(g.columns.size(), 10u);
  for (const auto& r : g.rows) EXPECT_EQ(r.setType, GridPiecesSet::Type::row);
  for (const auto& c : g.columns) EXPECT_EQ(c.setType, GridPiecesSet::Type::column);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      // The raw pointers are compared, so a row or column holding an equal copy of the cell would
      // fail: a change made through one list must be seen through the others.
      GridPiece* cell = g.gridPieces[static_cast<std::size_t>(r * 10 + c)].get();
      EXPECT_EQ(g.rows[static_cast<std::size_t>(r)].gridPieces[static_cast<std::size_t>(c)].get(), cell);
      EXPECT_EQ(g.columns[static_cast<std::size_t>(c)].gridPieces[static_cast<std::size_t>(r)].get(), cell);
      EXPECT_EQ(cell->sceneObject().name(), " piece_row_" + std::to_string(r) + " piece_col_" + std::to_string(c));
    }
  // Index 37 is 3 x 10 + 7. Spelled out, it catches a swapped row and column, which would name
  // this cell row 7, column 3.
  EXPECT_EQ(g.gridPieces[37]->sceneObject().name(), " piece_row_3 piece_col_7");
  // Every cell starts as the authored cell: empty, dark, not fillable.
  for (const auto& p : g.gridPieces) {
    EXPECT_FALSE(p->isFilled);
    EXPECT_FALSE(p->isTutorialFillable);
    EXPECT_FALSE(p->graphicWhenFilled->enabled());
    EXPECT_FALSE(p->graphicWhenIlluminated->enabled());
    EXPECT_FALSE(p->blockShader->enabled());
  }
}

TEST(GridGeneration, RowZeroAtTopOnThePitchAndCentredOnTheAnchor) {
  test::BoardScene s;
  Grid& g = *s.grid;
  // Laid out in world space before centring, row r, column c at (c p, -r p); the cells
  // keep those local positions (relative to the container, then at the board's anchor).
  const Vec3 anchor = g.transform().position();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      const Vec3 lp = s.cell(r, c).transform().localPosition();
      // Column 4, for example, lies at 4 x 0.57 = 2.28, less the anchor's x.
      EXPECT_NEAR(lp.x, static_cast<float>(c) * kPitch - anchor.x, kEps);
      EXPECT_NEAR(lp.y, -static_cast<float>(r) * kPitch - anchor.y, kEps);
    }
  // The container moved by exactly minus the cells' mean local position.
  const Vec3 container = g.container()->transform().localPosition();
  // The indices 0 to 9 average 4.5, so the mean lies 4.5 x 0.57 = 2.565 right of and below the
  // first cell.
  EXPECT_NEAR(container.x, -(4.5f * kPitch - anchor.x), kEps);
  EXPECT_NEAR(container.y, -(-4.5f * kPitch - anchor.y), kEps);
  // So the cells' world mean is the board's anchor.
  Vec3 sum{};
  for (const auto& p : g.gridPieces) sum = sum + p->transform().position();
  EXPECT_NEAR(sum.x / 100, anchor.x, kEps);
  EXPECT_NEAR(sum.y / 100, anchor.y, kEps);
  // The cells tile the pieces' placement area: half a pitch from each edge.
  const Vec3 topLeft = s.cell(0, 0).transform().position();
  const Vec3 bottomRight = s.cell(9, 9).transform().position();
  // Nine pitches between the outer centres plus two halves of 0.285 make the area's full 5.7. A
  // change to the pitch or to the area constants alone breaks this.
  EXPECT_NEAR(topLeft.x - kPitch / 2, Tetrimo::kAreaMinX, kEps);
  EXPECT_NEAR(topLeft.y + kPitch / 2, Tetrimo::kAreaMaxY, kEps);
  EXPECT_NEAR(bottomRight.x + kPitch / 2, Tetrimo::kAreaMaxX, kEps);
  EXPECT_NEAR(bottomRight.y - kPitch / 2, Tetrimo::kAreaMinY, kEps);
}

TEST(GridGeneration, CellsRecordTheirPositionAndDropTheirColliderOutsideTheAuthoringScene) {
  for (const char* sceneName : {"Game", "TetrimoGenerator"}) {
    SCOPED_TRACE(sceneName);
    test::BoardScene s(sceneName);
    const bool authoring = std::string(sceneName) == "TetrimoGenerator";
    EXPECT_TRUE(s.cell(2, 5).boxColl->enabled());  // measured with the collider on
    s.engine.step();
    for (const auto& p : s.grid->gridPieces) {
      // After the first step the collider stays on in "TetrimoGenerator" and is off in "Game".
      EXPECT_EQ(p->boxColl->enabled(), authoring);
      // Compared without a tolerance: the recorded position has to be the final one, taken after
      // centring.
      EXPECT_EQ(p->spawnPosition, p->transform().position());
    }
  }
}

TEST(GridGeneration, SetFilledShowsTheBlockAndEmptyingResetsTheName) {
  test::BoardScene s;
  GridPiece& c = s.cell(4, 4);
  // Filling keeps the name already on the cell, so it can be set before SetFilled(true). Emptying
  // replaces it with "none".
  c.tetrimoPieceThatFillsMeName = "Bar2";
  c.SetFilled(true);
  EXPECT_TRUE(c.isFilled);
  EXPECT_TRUE(c.graphicWhenFilled->enabled());
  EXPECT_EQ(c.tetrimoPieceThatFillsMeName, "Bar2");
  c.SetFilled(false);
  EXPECT_FALSE(c.graphicWhenFilled->enabled());
  EXPECT_EQ(c.tetrimoPieceThatFillsMeName, "none");
}

TEST(GridGeneration, InspectorGridHandsOutItsOwnFlags) {
  test::BoardScene s;
  InspectorGrid mask(10, 10, std::vector<bool>(100, false));
  // Written through one call and read back through another, which works because the getter exposes
  // the stored flags and not a copy.
  mask.GetEnabledBools()[37] = true;
  EXPECT_TRUE(mask.GetEnabledBools()[37]);
  // A mismatch ends the process, as the death test below shows, so returning from this call is the
  // check.
  mask.checkMatches(*s.grid);
}

using GridGenerationDeathTest = ::testing::Test;

TEST(GridGenerationDeathTest, AuthoringErrorsStopAtCreationWithWhatToFix) {
  // The threadsafe style runs each dying statement in a freshly started process instead of a bare
  // fork, which matters when the parent may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Zero rows need 0 x 10 = 0 flags, which the empty list supplies, so the flag count cannot be
  // what stops it.
  EXPECT_DEATH(InspectorGrid(0, 10, {}), "rows and columns of at least 1");
  EXPECT_DEATH(InspectorGrid(10, 10, std::vector<bool>(99)), "needs 100 flags, has 99");
  // Ninety flags are right for 9 x 10, so construction passes and the comparison with the 10 x 10
  // board is what fails.
  EXPECT_DEATH(
      {
        test::BoardScene s;
        InspectorGrid(9, 10, std::vector<bool>(90)).checkMatches(*s.grid);
      },
      "one flag per board cell");
  EXPECT_DEATH(
      {
        test::HeadlessEngine e;
        e.buildScene("Game", [](Scene& sc) {
          Grid& g = buildBoard(sc);
          // Changed while the scene is still being built, so the board meets the bad count when it
          // generates its cells.
          g.rowsCount = 0;
        });
      },
      "rowsCount and columnsCount of at least 1");
  EXPECT_DEATH(
      {
        test::HeadlessEngine e;
        e.buildScene("Game", [](Scene& sc) {
          Grid& g = buildBoard(sc);
          destroy(*g.sceneObject().findChild("GridPiecesContainer"));
        });
      },
      "needs a GridPiecesContainer");
}

}  // namespace
}  // namespace tamrix
