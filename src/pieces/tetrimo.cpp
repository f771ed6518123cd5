// Tetrimo. Sections: shape set-up · sorting order · authoring helpers · placement test ·
// fit test.
#include "pieces/tetrimo.h"

#include <algorithm>
#include <cmath>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_templates.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

namespace {

bool insideArea(Vec3 p) {
  const double x = p.x, y = p.y;
  return !(x < Tetrimo::kAreaMinX || x > Tetrimo::kAreaMaxX || y < Tetrimo::kAreaMinY || y > Tetrimo::kAreaMaxY);
}
}  // namespace

// --- shape set-up ------------------------------------------------------------------------

void Tetrimo::awake() {
  tetrimoPieces = GetChildTetrimoPieces();
  // A piece without squares has no reference square to read.
  originalSortingOrder = tetrimoPieces.empty() ? 0 : SortingOrder();
  originalScale = transform().localScale();
  originalPos = transform().localPosition();
  tmpPos = {};
  if (tetrimoPieces.empty()) return;
  const auto list = squareTransforms();
  _minAndMaxPoints = GetMinAndMaxPoints(list);
  _centroid = FindCentroid(list);
  if (shape.empty()) {  // not built from a template: read it off the squares at full size
    std::vector<Vec3> centres;
    centres.reserve(list.size());
    for (const Transform* sq : list) centres.push_back(sq->position());
    shape = ShapeOnPitch(centres, TetrimoTemplates::kPitch);
  }
}

Shape Tetrimo::ShapeOnPitch(const std::vector<Vec3>& centres, float pitch) {
  std::vector<CellOffset> offsets;
  if (centres.empty() || !(pitch > 0)) return Shape(offsets);
  offsets.reserve(centres.size());
  const Vec3 ref = centres[0];
  for (const Vec3& c : centres)
    offsets.push_back(
        {static_cast<int>(std::lround((ref.y - c.y) / pitch)), static_cast<int>(std::lround((c.x - ref.x) / pitch))});
  return Shape(std::move(offsets));
}

float Tetrimo::liftAboveFinger() const { return std::fabs(_centroid.y - _minAndMaxPoints[0].y) + kHeightAboveFinger; }

Vec3 Tetrimo::referenceSquareOffset() const {
  if (tetrimoPieces.empty() || !tetrimoPieces[0]) return {};
  const Vec3 l = tetrimoPieces[0]->transform().localPosition();
  return {l.x * originalScale.x, l.y * originalScale.y, 0};
}

void Tetrimo::remap(const CloneMap& map) { map.remap(tetrimoPieces); }

std::vector<Ref<TetrimoPiece>> Tetrimo::GetChildTetrimoPieces() const {
  std::vector<Ref<TetrimoPiece>> out;
  for (TetrimoPiece* p : sceneObject().getComponentsInChildren<TetrimoPiece>(false)) out.emplace_back(p);
  return out;
}

std::vector<const Transform*> Tetrimo::squareTransforms() const {
  std::vector<const Transform*> out;
  for (const auto& p : tetrimoPieces)
    if (p) out.push_back(&p->transform());
  return out;
}

std::array<Vec3, 2> Tetrimo::GetMinAndMaxPoints(const std::vector<const Transform*>& targets) {
  if (targets.empty()) return {};
  Vec3 mn = targets[0]->position(), mx = mn;
  for (std::size_t i = 1; i < targets.size(); ++i) {
    const Vec3 p = targets[i]->position();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  return {mn, mx};
}

Vec3 Tetrimo::FindCentroid(const std::vector<const Transform*>& targets) {
  const auto [mn, mx] = GetMinAndMaxPoints(targets);
  return mn + (mx - mn) * 0.5f;
}

// --- sorting order -----------------------------------------------------------------------

int Tetrimo::SortingOrder() const {
  return !tetrimoPieces.empty() && tetrimoPieces[0] ? tetrimoPieces[0]->SortingOrder() : 0;
}

void Tetrimo::SortingOrder(int order) {
  for (const auto& p : tetrimoPieces)
    if (p) p->SortingOrder(order);
}

// --- authoring helpers -------------------------------------------------------------------

void Tetrimo::GenerateCollider() {
  if (tetrimoPieces.empty() || !tetrimoPieces[0]) return;
  const auto [mn, mx] = GetMinAndMaxPoints(squareTransforms());
  const Vec2 square = tetrimoPieces[0]->GetColliderSize();
  auto& box = sceneObject().addComponent<BoxCollider2D>();
  box.size = {mx.x - mn.x + square.x, mx.y - mn.y + square.y};
}

void Tetrimo::MoveTetrimoPiecesToCenter() {
  const auto list = squareTransforms();
  if (list.empty()) return;
  const Vec3 c = FindCentroid(list);
  for (const auto& p : tetrimoPieces)
    if (p) p->transform().setPosition(p->transform().position() - c);
}

// --- placement test ----------------------------------------------------------------------

bool Tetrimo::TetrimoPiecesShareSameNearestPiece() const {
  for (std::size_t i = 0; i < tetrimoPieces.size(); ++i)
    for (std::size_t j = 0; j < tetrimoPieces.size(); ++j) {
      if (i == j || !tetrimoPieces[i] || !tetrimoPieces[j]) continue;
      const GridPiece* a = tetrimoPieces[i]->lastNearestGridPiece.get();
      if (a && a == tetrimoPieces[j]->lastNearestGridPiece.get()) return true;
    }
  return false;
}

bool Tetrimo::CanBeReleasedOverGrid() {
  if (tetrimoPieces.empty()) return false;  // nothing would land
  Grid* grid = Grid::instance.get();
  const std::vector<Vec3> cells = grid ? grid->cellWorldPositions() : std::vector<Vec3>{};
  for (const auto& p : tetrimoPieces)
    if (p) p->SetNearestGridPiece(cells);
  bool ok = true;
  for (const auto& p : tetrimoPieces)
    if (p && !insideArea(p->transform().position())) {
      ok = false;
      break;
    }
  const bool tutorial = grid && grid->onlyTutorialCells();
  for (const auto& p : tetrimoPieces) {
    if (!p) continue;
    const GridPiece* cell = p->lastNearestGridPiece.get();
    const std::size_t k = cell ? cell->boardIndex() : 0;
    if (!cell || grid->model().filled(k) || (tutorial && !grid->model().tutorialFillable(k))) {
      ok = false;
      break;
    }
  }
  return ok && !TetrimoPiecesShareSameNearestPiece();
}

bool Tetrimo::CanBeReleasedAt(Vec3 worldPosition, Vec3 localScale) {
  Transform& t = transform();
  const Vec3 pos = t.localPosition(), scale = t.localScale();
  t.setLocalScale(localScale);
  t.setPosition(worldPosition);
  const bool ok = CanBeReleasedOverGrid();
  t.setLocalScale(scale);
  t.setLocalPosition(pos);
  return ok;
}

// --- fit test ----------------------------------------------------------------------------
// One trial per cell in list order, the reference square on that cell, at full size. The
// board's cells tile the placement area on the pieces' pitch, so such a trial passes
// exactly when the shape, anchored on that cell, stays on the board on open cells: the
// board model answers it without moving the piece.

bool Tetrimo::CanFitInGrid() {
  Grid* grid = Grid::instance.get();
  if (!grid || grid->gridPieces.empty() || tetrimoPieces.empty() || !tetrimoPieces[0]) return false;
  const BoardModel& board = grid->model();
  const std::size_t found = board.firstFit(shape, grid->onlyTutorialCells());
  // The squares keep the nearest cells of the last trial, as trying cell by cell leaves
  // them: the fitting cell's, or else the last cell's, where squares past the board's edge
  // are nearest to the edge cell.
  const std::size_t at = found != BoardModel::npos ? found : board.cellCount() - 1;
  const int r = static_cast<int>(at / static_cast<std::size_t>(board.columns()));
  const int c = static_cast<int>(at % static_cast<std::size_t>(board.columns()));
  for (std::size_t i = 0; i < tetrimoPieces.size() && i < shape.size(); ++i) {
    if (!tetrimoPieces[i]) continue;
    const CellOffset o = shape.offsets()[i];
    const int rr = std::clamp(r + o.row, 0, board.rows() - 1);
    const int cc = std::clamp(c + o.column, 0, board.columns() - 1);
    tetrimoPieces[i]->lastNearestGridPiece = grid->gridPieces[board.index(rr, cc)];
  }
  return found != BoardModel::npos;
}

}  // namespace tamrix
