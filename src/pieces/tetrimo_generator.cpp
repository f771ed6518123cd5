/*
 * Turns board cells marked with the mouse into a new piece object. Each frame, a press of button 0
 * goes from screen point to world point to collider to cell, and the cell's filled flag and the
 * list of marked cells change together. The generate step reads that list but walks the grid's own
 * cell array, so the order of clicks has no effect on the result. It leaves the marks in place, so
 * a second press builds another piece from the same cells.
 */
#include "pieces/tetrimo_generator.h"

#include <algorithm>
#include <string>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

void TetrimoGenerator::awake() { clickedGridPieces.clear(); }

void TetrimoGenerator::remap(const CloneMap& map) {
  map.remap(clickedGridPieces, seedTetrimoPiece, generationSpot, lastGenerated);
}

void TetrimoGenerator::update() {
  if (!Input::getMouseButtonDown(0)) return;
  if (GridPiece* cell = GetClickedGridPiece()) toggle(*cell);
}

void TetrimoGenerator::toggle(GridPiece& cell) {
  if (cell.isFilled) {
    cell.SetFilled(false);
    // Drops references whose cell is gone in the same pass as the unmarked cell.
    std::erase_if(clickedGridPieces, [&](const Ref<GridPiece>& c) { return !c || c.get() == &cell; });
  } else {
    cell.SetFilled(true);
    clickedGridPieces.emplace_back(&cell);
  }
}

GridPiece* TetrimoGenerator::GetClickedGridPiece() const {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vec3 world = camera->screenToWorld(Input::mousePosition());
  BoxCollider2D* hit = Physics2D::overlapPoint({world.x, world.y});
  if (!hit) {
    logLine("nothing hitted");
    return nullptr;
  }
  // The collider may belong to a child of the cell's object, so the search climbs from the hit
  // object through its parents.
  for (SceneObject* o = &hit->sceneObject(); o; o = o->parent())
    if (GridPiece* cell = o->getComponent<GridPiece>()) return cell;
  return nullptr;
}

void TetrimoGenerator::OnGenerateButtonClick() {
  // Dead references go first, so that the empty test below counts live cells and a press without
  // any creates no object.
  std::erase_if(clickedGridPieces, [](const Ref<GridPiece>& c) { return !c; });
  Grid* grid = Grid::instance.get();
  if (clickedGridPieces.empty() || !grid || !seedTetrimoPiece) return;

  Scene& scene = *sceneObject().scene();
  SceneObject& piece = scene.createObject(kGeneratedName);
  // Created with no squares yet: its creation steps record nothing, which is fine here.
  Tetrimo& tetrimo = piece.addComponent<Tetrimo>();
  std::vector<BoardCell> cells;
  int count = 0;
  for (std::size_t i = 0; i < grid->gridPieces.size(); ++i) {
    GridPiece* cell = grid->gridPieces[i].get();
    if (!cell || std::find(clickedGridPieces.begin(), clickedGridPieces.end(), cell) == clickedGridPieces.end())
      continue;
    SceneObject& square = instantiate(*seedTetrimoPiece, scene);
    square.setName(std::to_string(count++));
    square.setActive(true);
    square.transform().setPosition(cell->transform().position());
    square.setParent(&piece, true);
    // At least 1, because a column count of 0 would divide by zero below.
    const int columns = std::max(grid->columnsCount, 1);
    // The grid index runs row by row: with 8 columns, index 19 gives 19 / 8 = 2 and 19 % 8 = 3.
    cells.push_back({static_cast<int>(i) / columns, static_cast<int>(i) % columns});
  }
  // The list can be filled only now that the squares are children of the piece.
  tetrimo.tetrimoPieces = tetrimo.GetChildTetrimoPieces();
  tetrimo.MoveTetrimoPiecesToCenter();
  tetrimo.GenerateCollider();
  if (generationSpot) piece.transform().setPosition(generationSpot->transform().position());
  lastGenerated = &tetrimo;
  onGenerated.emit(cells);
}

}  // namespace tamrix
