// Tetrimo. Sections: shape set-up · sorting order · authoring helpers · placement test ·
// fit test.
#include "pieces/tetrimo.h"

#include <algorithm>
#include <cstdint>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo_piece.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/scene/scene_object.h"
#include "session/session.h"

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
}

void Tetrimo::remap(const CloneMap& map) {
  map.remap(tetrimoPieces);
}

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
  std::vector<GridPiece*> targets;
  targets.reserve(tetrimoPieces.size());
  for (const auto& p : tetrimoPieces) {
    if (!p) continue;
    p->SetNearestGridPiece();
    targets.push_back(p->lastNearestGridPiece.get());
  }
  bool ok = true;
  for (const auto& p : tetrimoPieces)
    if (p && !insideArea(p->transform().position())) {
      ok = false;
      break;
    }
  const bool tutorial = Session::isShowingTutorial;
  for (GridPiece* cell : targets) {
    if (!cell || cell->isFilled || (tutorial && !cell->isTutorialFillable)) {
      ok = false;
      break;
    }
  }
  return ok && !TetrimoPiecesShareSameNearestPiece();
}

// --- fit test ----------------------------------------------------------------------------
// One trial per cell, the reference square on that cell. Trials are screened on a copy of
// the board (cell positions and blocked flags, square offsets) without moving anything;
// a trial that passes the screen is then confirmed by the real placement test at the real
// trial position, so the answer and the squares' nearest cells are the placement test's.

bool Tetrimo::CanFitInGrid() {
  Grid* grid = Grid::instance.get();
  if (!grid || grid->gridPieces.empty() || tetrimoPieces.empty() || !tetrimoPieces[0]) return false;
  Transform& t = transform();
  const Vec3 savedScale = t.localScale();
  const Vec3 savedPos = t.position();
  t.setLocalScale(originalScale);

  const Transform& ref = tetrimoPieces[0]->transform();
  auto placeOn = [&](Vec3 cell) {
    t.setPosition(cell);
    const Vec3 p = t.position(), q = ref.position();
    t.setPosition({p.x + (p.x - q.x), p.y + (p.y - q.y), p.z});
  };

  const std::vector<Vec3>& cells = grid->cellWorldPositions();
  const std::size_t n = cells.size();
  const bool tutorial = Session::isShowingTutorial;
  std::vector<std::uint8_t> blocked(n);
  for (std::size_t i = 0; i < n; ++i) {
    const GridPiece* c = grid->gridPieces[i].get();
    blocked[i] = !c || c->isFilled || (tutorial && !c->isTutorialFillable);
  }

  // Square offsets: x, y from the reference square, z from the piece.
  placeOn(cells[0]);
  const Vec3 piece0 = t.position(), ref0 = ref.position();
  std::vector<Vec3> offsets;
  offsets.reserve(tetrimoPieces.size());
  for (const auto& sq : tetrimoPieces) {
    if (!sq) continue;
    const Vec3 s = sq->transform().position();
    offsets.push_back({s.x - ref0.x, s.y - ref0.y, s.z - piece0.z});
  }

  std::vector<std::size_t> used;
  used.reserve(offsets.size());
  auto screen = [&](std::size_t k) {
    // The reference square lies on cell k itself.
    if (blocked[k]) return false;
    const Vec3 c = cells[k];
    for (const Vec3& o : offsets)
      if (!insideArea({c.x + o.x, c.y + o.y, c.z + o.z})) return false;
    used.clear();
    for (const Vec3& o : offsets) {
      const std::size_t cell = grid->nearestCellIndexAsCached({c.x + o.x, c.y + o.y, c.z + o.z});
      if (blocked[cell] || std::find(used.begin(), used.end(), cell) != used.end()) return false;
      used.push_back(cell);
    }
    return true;
  };

  bool found = false;
  for (std::size_t k = 0; k < n && !found; ++k) {
    if (!screen(k)) continue;
    placeOn(cells[k]);
    found = CanBeReleasedOverGrid();
  }
  if (!found) {
    // As if every cell had been tried: the squares keep the last trial's nearest cells.
    placeOn(cells[n - 1]);
    found = CanBeReleasedOverGrid();
  }

  t.setPosition(savedPos);
  t.setLocalScale(savedScale);
  return found;
}

}  // namespace tamrix
