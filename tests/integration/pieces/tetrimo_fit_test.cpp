// Pieces: shape set-up, the placement test (nearest cells, board area, tutorial) and the
// fit test, checked against the plain cell-by-cell procedure on many boards.
#include <gtest/gtest.h>

#include <random>

#include "../board/board_test_scene.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo_piece.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

// World distance between the centres of neighbouring squares. Half of it, 0.285, is the distance
// at which a square starts to be nearer to the next cell, which several offsets below rely on.
constexpr float kPitch = 0.57f;
constexpr float kEps = 1e-4f;

Vec3 cellPos(const test::BoardScene& s, int r, int c) { return s.cell(r, c).transform().position(); }

// Moves the piece so its reference square lies on p.
void putReferenceSquareAt(Tetrimo& t, Vec3 p) {
  // The root is put on p first, then square 0 is measured and the root shifted by the difference.
  // If square 0 sits 0.285 left of the root, the root ends 0.285 right of p. The offset depends on
  // the piece's scale, so the scale has to be set before this call.
  t.transform().setPosition(p);
  const Vec3 q = t.tetrimoPieces[0]->transform().position();
  t.transform().setPosition(p + Vec3{p.x - q.x, p.y - q.y, 0});
}

TEST(TetrimoShape, CreationRecordsSquaresScaleAndExtent) {
  test::BoardScene s;
  Tetrimo& t = s.spawn("Corner3", {1, 2, 0});
  // Fatal on a mismatch, because the lines below index the squares.
  ASSERT_EQ(t.tetrimoPieces.size(), 3u);
  EXPECT_EQ(t.tetrimoPieces[0]->sceneObject().name(), "square_0");
  EXPECT_EQ(t.originalScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(t.originalSortingOrder, TetrimoTemplates::kSquareSortingOrder);
  // Taken where the template stands (the origin), before anything moves the clone.
  EXPECT_NEAR(t.minAndMaxPoints()[0].y, -kPitch / 2, kEps);
  // The extent is taken between square centres, not outer edges: two rows one pitch apart give
  // -0.285 and 0.285, although the squares themselves reach further.
  EXPECT_NEAR(t.minAndMaxPoints()[1].y, kPitch / 2, kEps);
  EXPECT_NEAR(t.centroid().x, 0, kEps);
  // Setting the order on the piece has to reach each square, and the getter has to report the new
  // value, while originalSortingOrder keeps the one recorded at creation.
  t.SortingOrder(7);
  for (const auto& sq : t.tetrimoPieces) EXPECT_EQ(sq->SortingOrder(), 7);
  EXPECT_EQ(t.SortingOrder(), 7);
  t.tetrimoPieces[1]->setAlpha(0.6f);
  EXPECT_EQ(t.tetrimoPieces[1]->sceneObject().getComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 0.6f}));
}

// With no squares, a loop that looks for a failing square finds none and would report a pass. Both
// tests therefore have to treat the empty piece as a separate case and answer false, without
// reading square 0.
TEST(TetrimoShape, APieceWithoutSquaresIsCreatedAndNeverFits) {
  test::BoardScene s;
  auto empty = SceneObject::createTemplate("Empty");
  empty->addComponent<Tetrimo>();
  SceneObject& o = instantiate(*empty, s.engine.scene());
  Tetrimo& t = *o.getComponent<Tetrimo>();
  EXPECT_TRUE(t.tetrimoPieces.empty());
  EXPECT_EQ(t.originalSortingOrder, 0);
  EXPECT_FALSE(t.CanBeReleasedOverGrid());
  EXPECT_FALSE(t.CanFitInGrid());
}

TEST(TetrimoShape, AuthoringCentresTheSquaresAndCoversThemWithOneCollider) {
  test::BoardScene s;
  Tetrimo& t = s.spawn("Corner3", {0, 0, 0});
  for (const auto& sq : t.tetrimoPieces)  // off centre, as a hand-built piece would be
    sq->transform().setLocalPosition(sq->transform().localPosition() + Vec3{1, 2, 0});
  // The piece stands at the origin, so a minimum and maximum that add up to zero mean the squares
  // are centred on the root. The squares have to move for that, by (-1, -2) here, not the root.
  t.MoveTetrimoPiecesToCenter();
  const auto [mn, mx] = Tetrimo::GetMinAndMaxPoints(
      {&t.tetrimoPieces[0]->transform(), &t.tetrimoPieces[1]->transform(), &t.tetrimoPieces[2]->transform()});
  EXPECT_NEAR(mn.x + mx.x, 0, kEps);
  EXPECT_NEAR(mn.y + mx.y, 0, kEps);
  // The squares may bring colliders of their own, so the test compares counts before and after
  // instead of expecting exactly one.
  const std::size_t before = t.sceneObject().getComponentsInChildren<BoxCollider2D>().size();
  t.GenerateCollider();
  const auto boxes = t.sceneObject().getComponentsInChildren<BoxCollider2D>();
  ASSERT_EQ(boxes.size(), before + 1);
  // A new component goes to the end of the root's list, so the last one is the generated collider.
  // The cast gives null if it is of another type, which the assertion below catches.
  const BoxCollider2D* added = t.sceneObject().components().back().get() == nullptr
                                   ? nullptr
                                   : dynamic_cast<const BoxCollider2D*>(t.sceneObject().components().back().get());
  ASSERT_NE(added, nullptr);
  // Corner3 spans two columns and two rows: 0.57 between centres plus half a square on both sides
  // makes 1.14 each way.
  EXPECT_NEAR(added->size.x, 2 * kPitch, kEps);  // square centres one pitch apart, plus a square
  EXPECT_NEAR(added->size.y, 2 * kPitch, kEps);
}

// One row of the placement table. The board is given only as far as its last filled cell, with '#'
// for filled, so an empty list is an empty board.
struct PlacementCase {
  const char* name;
  const char* piece;
  // A function rather than a position, because cell positions are known only once the case has its
  // own scene. The lambdas capture nothing and so convert to a plain function pointer.
  Vec3 (*where)(const test::BoardScene&);  // where the reference square goes
  float scale;                             // of the full size
  std::vector<std::string> board;
  bool tutorial;
  std::vector<std::pair<int, int>> fillable;
  bool passes;
};

TEST(PlacementTest, TableOfBoardsAndPieces) {
  const std::vector<std::string> empty;
  const PlacementCase cases[] = {
      {"bar on two empty cells",
       "Bar2",
       [](const test::BoardScene& s) { return cellPos(s, 0, 0); },
       1,
       empty,
       false,
       {},
       true},
      {"bar over a filled cell",
       "Bar2",
       [](const test::BoardScene& s) { return cellPos(s, 0, 0); },
       1,
       {".#"},
       false,
       {},
       false},
      {"bar a little off the pitch",
       "Bar2",
       [](const test::BoardScene& s) {
         // 0.2 is less than half a pitch in both directions, so the squares still belong to cells
         // (5,5) and (5,6).
         return cellPos(s, 5, 5) + Vec3{0.2f, -0.2f, 0};
       },
       1,
       empty,
       false,
       {},
       true},
      {"nudged towards a filled cell",
       "Bar2",
       [](const test::BoardScene& s) {
         // 0.3 down is just over half a pitch, so both squares now belong to row 6. The bar covers
         // (6,5) and (6,6), and (6,6) is the filled one.
         return cellPos(s, 5, 5) + Vec3{0, -0.3f, 0};
       },
       1,
       {"", "", "", "", "", "", "......#"},
       false,
       {},
       false},
      {"dot on the right edge of the area",
       "Dot1",
       [](const test::BoardScene&) {
         // Ten columns of 0.57 centred on x = 0 reach from -2.85 to 2.85. The edge itself still
         // counts as inside.
         return Vec3{2.85f, 0.48f, 0};
       },
       1,
       empty,
       false,
       {},
       true},
      {"dot just past the right edge",
       "Dot1",
       [](const test::BoardScene&) {
         // The nearest cell is the same empty one as in the case before, so only the area check
         // can refuse this.
         return Vec3{2.86f, 0.48f, 0};
       },
       1,
       empty,
       false,
       {},
       false},
      {"dot on the top edge",
       "Dot1",
       [](const test::BoardScene&) {
         // The area is as tall as it is wide, centred on y = 0.48, so its top is 0.48 + 2.85 =
         // 3.33. The value here is about two float steps lower, which leaves room for rounding in
         // the computed edge.
         return Vec3{0, 3.3299995f, 0};
       },
       1,
       empty,
       false,
       {},
       true},
      {"dot just past the top edge",
       "Dot1",
       [](const test::BoardScene&) {
         // One hundredth above the top edge, with an empty cell still nearest.
         return Vec3{0, 3.34f, 0};
       },
       1,
       empty,
       false,
       {},
       false},
      {"dot on the bottom edge",
       "Dot1",
       [](const test::BoardScene&) {
         // The lower edge is 0.48 - 2.85 = -2.37 and belongs to the area, like the others.
         return Vec3{0, -2.37f, 0};
       },
       1,
       empty,
       false,
       {},
       true},
      {"dot just past the left edge",
       "Dot1",
       [](const test::BoardScene&) {
         // Mirrors the right edge: y = 0 is well inside the area, so x alone decides.
         return Vec3{-2.86f, 0, 0};
       },
       1,
       empty,
       false,
       {},
       false},
      {"one square off the board",
       "Bar2",
       [](const test::BoardScene& s) { return cellPos(s, 3, 9); },
       1,
       empty,
       false,
       {},
       false},
      {"far off the board",
       "Dot1",
       [](const test::BoardScene&) {
         // The nearest-cell search returns a cell however far away the square is, so distance has
         // to be ruled out by the area.
         return Vec3{0, -5, 0};
       },
       1,
       empty,
       false,
       {},
       false},
      {"two squares on one cell",
       "Square4",
       [](const test::BoardScene& s) { return cellPos(s, 4, 4); },
       0.3f,
       empty,
       false,
       {},
       false},
      {"tutorial, all target cells fillable",
       "Bar2",
       [](const test::BoardScene& s) { return cellPos(s, 2, 2); },
       1,
       empty,
       true,
       {{2, 2}, {2, 3}},
       true},
      {"tutorial, one target cell not fillable",
       "Bar2",
       [](const test::BoardScene& s) { return cellPos(s, 2, 2); },
       1,
       empty,
       true,
       {{2, 2}},
       false},
      {"no tutorial, fillable flags ignored",
       "Bar2",
       [](const test::BoardScene& s) { return cellPos(s, 2, 2); },
       1,
       empty,
       false,
       {},
       true},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new scene for each case keeps filled cells, tutorial flags and pieces from leaking into
    // the next one.
    test::BoardScene s;
    s.setBoard(tc.board);
    s.tutorial->isShowingTutorial = tc.tutorial;
    for (auto [r, c] : tc.fillable) s.cell(r, c).SetTutorialFillable(true);
    Tetrimo& t = s.spawn(tc.piece);
    // Comes before the positioning, which measures the scaled offset. At 0.3 the squares of
    // Square4 are only 0.171 apart, under half a pitch, so all four find cell (4,4) and the
    // placement has to fail although that cell is empty.
    t.transform().setLocalScale(t.originalScale * tc.scale);
    putReferenceSquareAt(t, tc.where(s));
    EXPECT_EQ(t.CanBeReleasedOverGrid(), tc.passes);
    for (const auto& sq : t.tetrimoPieces) EXPECT_TRUE(sq->lastNearestGridPiece);  // refreshed whatever the outcome
  }
}

// The cells are listed row by row, so (r, c) comes before (r, c + 1), and a search that accepts
// only strictly nearer cells keeps the first of two equals.
TEST(PlacementTest, ASquareHalfwayBetweenTwoCellsTakesTheEarlierOne) {
  test::BoardScene s;
  Tetrimo& t = s.spawn("Dot1");
  int ties = 0;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c + 1 < 10; ++c) {
      const Vec3 a = cellPos(s, r, c), b = cellPos(s, r, c + 1);
      const Vec3 mid{(a.x + b.x) / 2, a.y, a.z};
      t.transform().setPosition(mid);
      const Vec3 sq = t.tetrimoPieces[0]->transform().position();
      // Only an exact tie shows the rule. A difference in the last bit already makes one cell
      // truly nearer, and the expectation below would then be wrong.
      if (distance(sq, a) != distance(sq, b)) continue;  // not an exact tie in floats
      ++ties;
      t.tetrimoPieces[0]->SetNearestGridPiece();
      EXPECT_EQ(t.tetrimoPieces[0]->lastNearestGridPiece.get(), &s.cell(r, c));
    }
  // Without this the test would pass even if rounding had skipped each pair.
  EXPECT_GT(ties, 0);
}

// The nearest-cell search as written: every cell in list order, strictly nearer wins.
std::size_t searchEveryCell(const Grid& g, Vec3 p) {
  // Starts from cell 0, so the list must not be empty. Equal distances never replace the best
  // index, which makes the lowest one win.
  std::size_t best = 0;
  float d = distance(g.gridPieces[0]->transform().position(), p);
  for (std::size_t i = 0; i < g.gridPieces.size(); ++i)
    if (const float di = distance(g.gridPieces[i]->transform().position(), p); di < d) best = i, d = di;
  return best;
}

TEST(PlacementTest, NearestCellMatchesASearchOfEveryCellAndFollowsMovedCells) {
  test::BoardScene s;
  std::mt19937 rng(3);
  // The range goes far past the board's 2.85, so many points lie outside, where the nearest cell
  // is on the rim.
  std::uniform_real_distribution<float> coord(-9, 9);
  // The points are rebuilt from the current cell positions on each call, so they follow the
  // changes made between calls. Each call compares 2000 random points, three per cell and one
  // extreme point.
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    std::vector<Vec3> points;
    for (int i = 0; i < 2000; ++i) points.push_back({coord(rng), coord(rng), 0});
    for (const auto& cell : s.grid->gridPieces) {
      const Vec3 c = cell->transform().position();
      points.push_back(c);
      points.push_back(c + Vec3{0.285f, 0, 0});  // halfway to the next column
      points.push_back(c + Vec3{0.285f, -0.285f, 0});
    }
    // At this size the cell positions vanish in rounding or the distance overflows to infinity.
    // Either way the cells tie and index 0 has to win, and a row or column computed by dividing by
    // the pitch would not fit an int.
    points.push_back({1e30f, -1e30f, 0});
    for (const Vec3& p : points)
      ASSERT_EQ(s.grid->nearestCellIndex(p), searchEveryCell(*s.grid, p)) << p.x << "," << p.y;
  };
  check("as generated");
  s.grid->transform().setLocalEulerZ(30);  // a turned board is still a lattice
  check("turned");
  // The changes add up: the board stays turned. One displaced cell means the positions no longer
  // form a lattice, so an answer computed from row and column spacing alone could be wrong.
  s.cell(4, 4).transform().setLocalPosition(s.cell(4, 4).transform().localPosition() + Vec3{0.2f, 0.1f, 0});
  check("one cell moved");
  // Cells 0 and 99 now coincide, so points near that corner tie and must give 0, while the old
  // top-left spot has no cell.
  s.cell(0, 0).transform().setLocalPosition(s.cell(9, 9).transform().localPosition());
  check("two cells on one spot");
}

struct FitCase {
  const char* name;
  std::vector<std::string> board;
  bool tutorial;
  std::vector<std::pair<int, int>> fillable;
  // Piece names with the expected answer, so that one board can serve several pieces.
  std::vector<std::pair<const char*, bool>> fits;
};

// Holes are (row, column) pairs from 0 to 9, used as indices without a check.
std::vector<std::string> fullExcept(std::vector<std::pair<int, int>> holes) {
  std::vector<std::string> b(10, std::string(10, '#'));
  for (auto [r, c] : holes) b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '.';
  return b;
}

TEST(FitTest, TableOfBoards) {
  // Pieces are tried only as they are, never turned. Bar2 is horizontal, so the vertical gap
  // refuses it. Corner3 needs (r,c), (r+1,c) and (r+1,c+1): the hole (8,0), (9,0), (9,1) matches,
  // while (0,0), (0,1), (1,1) has three cells as well but in the wrong places.
  const FitCase cases[] = {
      {"empty board", {}, false, {}, {{"Dot1", true}, {"Bar2", true}, {"Corner3", true}, {"Square4", true}}},
      {"full board", fullExcept({}), false, {}, {{"Dot1", false}, {"Bar2", false}}},
      {"one hole in a corner", fullExcept({{9, 9}}), false, {}, {{"Dot1", true}, {"Bar2", false}}},
      {"one hole in the middle", fullExcept({{4, 5}}), false, {}, {{"Dot1", true}, {"Bar2", false}}},
      {"a vertical gap of two",
       fullExcept({{0, 0}, {1, 0}}),
       false,
       {},
       {{"Bar2", false}, {"Corner3", false}, {"Dot1", true}}},
      {"a horizontal gap of two at the right edge",
       fullExcept({{6, 8}, {6, 9}}),
       false,
       {},
       {{"Bar2", true}, {"Corner3", false}}},
      {"a 2x2 hole in the bottom-right corner",
       fullExcept({{8, 8}, {8, 9}, {9, 8}, {9, 9}}),
       false,
       {},
       {{"Square4", true}, {"Corner3", true}, {"Bar2", true}}},
      {"an L-shaped hole turned the other way",
       fullExcept({{0, 0}, {0, 1}, {1, 1}}),
       false,
       {},
       {{"Corner3", false}, {"Square4", false}, {"Bar2", true}}},
      {"an L-shaped hole that matches", fullExcept({{8, 0}, {9, 0}, {9, 1}}), false, {}, {{"Corner3", true}}},
      {"tutorial with no fillable cell", {}, true, {}, {{"Dot1", false}}},
      {"tutorial with two fillable cells side by side",
       {},
       true,
       {{3, 3}, {3, 4}},
       {{"Bar2", true}, {"Square4", false}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    test::BoardScene s;
    s.setBoard(tc.board);
    s.tutorial->isShowingTutorial = tc.tutorial;
    for (auto [r, c] : tc.fillable) s.cell(r, c).SetTutorialFillable(true);
    for (auto [name, fits] : tc.fits) {
      SCOPED_TRACE(name);
      // The piece starts below the board, whose lower edge is at -2.37. Pieces of earlier rounds
      // stay in the scene, but they fill no cells and so do not affect the result.
      Tetrimo& t = s.spawn(name, {-1.5f, -4.4f, 0});
      t.transform().setLocalScale({0.5f, 0.5f, 1});  // as on a spawn point
      EXPECT_EQ(t.CanFitInGrid(), fits);
      // Compared exactly, not within a tolerance: the fit test has to try the piece at full size
      // elsewhere and then put back the saved values.
      EXPECT_EQ(t.transform().position(), (Vec3{-1.5f, -4.4f, 0}));
      EXPECT_EQ(t.transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    }
  }
}

// The fit test done the plain way: every cell in order, placement test at each.
bool plainFit(Tetrimo& t, Grid& g, std::vector<GridPiece*>& nearest) {
  // Saved because the loop moves and rescales the piece itself.
  const Vec3 pos = t.transform().position(), scale = t.transform().localScale();
  bool found = false;
  for (const auto& cell : g.gridPieces) {
    t.transform().setLocalScale(t.originalScale);
    t.transform().setPosition(cell->transform().position());
    const Vec3 p = t.transform().position(), q = t.tetrimoPieces[0]->transform().position();
    // Same alignment as in putReferenceSquareAt: the root stands on the cell, then moves by the
    // distance that square 0 is off it.
    t.transform().setPosition({p.x + (p.x - q.x), p.y + (p.y - q.y), p.z});
    if (t.CanBeReleasedOverGrid()) {
      found = true;
      break;
    }
  }
  // Holds the cells of the first placement that passed or, when none did, those of the attempt at
  // the last cell. CanFitInGrid has to leave the same ones behind.
  nearest.clear();
  for (const auto& sq : t.tetrimoPieces) nearest.push_back(sq->lastNearestGridPiece.get());
  t.transform().setPosition(pos);
  t.transform().setLocalScale(scale);
  return found;
}

TEST(FitTest, AgreesWithThePlainProcedureOnRandomBoards) {
  test::BoardScene s;
  std::vector<Tetrimo*> pieces;
  for (const char* name : {"Dot1", "Bar2", "Corner3", "Square4"}) pieces.push_back(&s.spawn(name));
  // A fixed seed repeats the same boards on each run, so a failure can be found again by its board
  // number.
  std::mt19937 rng(7);
  int fits = 0, misses = 0;
  for (int board = 0; board < 120; ++board) {
    // Runs from 40 to 99 percent, each value twice over the 120 boards. Board 25 gives 65, board
    // 119 gives 99.
    const int fillPercent = 40 + board % 60;
    for (const auto& p : s.grid->gridPieces) p->SetFilled(static_cast<int>(rng() % 100) < fillPercent);
    s.tutorial->isShowingTutorial = board % 7 == 0;
    // About three cells in four are fillable. The flags are set on boards without the tutorial as
    // well, where they must make no difference.
    for (const auto& p : s.grid->gridPieces) p->SetTutorialFillable(rng() % 4 != 0);
    for (Tetrimo* t : pieces) {
      std::vector<GridPiece*> expectedNearest;
      // The expected cells are copied out before CanFitInGrid runs, because both procedures write
      // to the same field of the squares.
      const bool expected = plainFit(*t, *s.grid, expectedNearest);
      EXPECT_EQ(t->CanFitInGrid(), expected) << "board " << board << " piece " << t->sceneObject().name();
      for (std::size_t i = 0; i < t->tetrimoPieces.size(); ++i)
        EXPECT_EQ(t->tetrimoPieces[i]->lastNearestGridPiece.get(), expectedNearest[i]);
      (expected ? fits : misses)++;
    }
  }
  EXPECT_GT(fits, 50);  // both answers well represented
  EXPECT_GT(misses, 50);
}

}  // namespace
}  // namespace tamrix
