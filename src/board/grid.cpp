// Grid. Sections: creation and generation · cell position cache · line clearing and the
// game-over test · snapshot and cell appearance.
#include "board/grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sounds_manager.h"
#include "board/authoring_check.h"
#include "board/block_sprites.h"
#include "board/grid_piece.h"
#include "board/grid_pieces_container.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"


namespace tamrix {

namespace {

constexpr int kCopySortingRaise = 10;
constexpr double kCopyInterval = 0.01;
constexpr float kFlingImpulseXMax = 5;
constexpr float kFlingImpulseYMin = 10;
constexpr float kFlingImpulseYMax = 14;
constexpr float kFlingTorque = 360;
}  // namespace

// --- creation and generation -------------------------------------------------------------

void Grid::awake() {
  instance = this;
  gridPiecesContainer = sceneObject().getComponentInChildren<GridPiecesContainer>();
  authoringCheck(static_cast<bool>(gridPiecesContainer),
                 "Grid '" + sceneObject().name() + "' needs a GridPiecesContainer on its object or a child");
  authoringCheck(static_cast<bool>(gridPiece), "Grid '" + sceneObject().name() + "' needs its gridPiece (the cell to clone)");
  authoringCheck(rowsCount >= 1 && columnsCount >= 1, "Grid '" + sceneObject().name() +
                                                          "' needs rowsCount and columnsCount of at least 1 (got " +
                                                          std::to_string(rowsCount) + " x " +
                                                          std::to_string(columnsCount) + ")");
  authoringCheck(gridPiece->graphicWhenFilled && gridPiece->graphicWhenIlluminated && gridPiece->blockShader,
                 "the Grid's gridPiece needs graphicWhenFilled, graphicWhenIlluminated and blockShader");
  authoringCheck(gridPiece->sceneObject().getComponentInChildren<BoxCollider2D>(true) != nullptr,
                 "the Grid's gridPiece needs a BoxCollider2D (its bounds give the cell size)");
  GenerateGrid();
}

void Grid::onDestroy() {
  if (instance.get() == this) instance.reset();
}

GridPiecesContainer* Grid::container() const { return gridPiecesContainer.get(); }

void Grid::GenerateGrid() {
  rows.assign(static_cast<std::size_t>(rowsCount), GridPiecesSet(columnsCount, GridPiecesSet::Type::row));
  columns.assign(static_cast<std::size_t>(columnsCount), GridPiecesSet(rowsCount, GridPiecesSet::Type::column));
  gridPieces.clear();
  gridPieces.reserve(static_cast<std::size_t>(rowsCount) * static_cast<std::size_t>(columnsCount));
  for (int r = 0; r < rowsCount; ++r) GenerateRow(r);
  positionCache_.valid = false;
  gridPiecesContainer->MoveToCenter();
}

void Grid::GenerateRow(int rowsIndex) {
  Scene& scene = *sceneObject().scene();
  for (int i = 0; i < columnsCount; ++i) {
    SceneObject& clone = instantiate(gridPiece->sceneObject(), scene);
    clone.setParent(&gridPiecesContainer->sceneObject(), true);
    if (!clone.activeSelf()) clone.setActive(true);
    GridPiece* cell = clone.getComponent<GridPiece>();
    const float w = cell->GetWidth();
    const float h = cell->GetHeight();
    const float d = distanceBetweenGroundPieces;
    const float z = clone.transform().position().z;
    clone.transform().setPosition(
        {static_cast<float>(i) * (w * 0.5f + d), -static_cast<float>(rowsIndex) * (h * 0.5f + d), z});
    clone.setName(" piece_row_" + std::to_string(rowsIndex) + " piece_col_" + std::to_string(i));
    const auto r = static_cast<std::size_t>(rowsIndex);
    const auto c = static_cast<std::size_t>(i);
    rows[r].gridPieces[c] = cell;
    columns[c].gridPieces[r] = cell;
    gridPieces.emplace_back(cell);
  }
}

// --- cell position cache -----------------------------------------------------------------

namespace {
constexpr std::size_t kChainFloats = 6;
// The locals of every ancestor of a cell: what its world position depends on besides its
// own local position. Calls f(index, value) and returns how many values it gave.
template <class F>
std::size_t forEachChainValue(const GridPiece& cell, F&& f) {
  std::size_t i = 0;
  for (SceneObject* p = cell.sceneObject().parent(); p; p = p->parent()) {
    const Transform& t = p->transform();
    const Vec3 lp = t.localPosition(), ls = t.localScale();
    const float values[kChainFloats] = {lp.x, lp.y, lp.z, t.localEulerZ(), ls.x, ls.y};
    for (float v : values) f(i++, v);
  }
  return i;
}
}  // namespace

bool Grid::positionCacheCurrent() const {
  const PositionCache& pc = positionCache_;
  if (!pc.valid || pc.world.size() != gridPieces.size()) return false;
  const void* firstParent = nullptr;
  for (std::size_t i = 0; i < gridPieces.size(); ++i) {
    const GridPiece* cell = gridPieces[i].get();
    if (!cell) return false;
    const void* parent = cell->sceneObject().parent();
    if (pc.cellParent[i] != parent || !(pc.cellLocal[i] == cell->transform().localPosition())) return false;
    if (i == 0) firstParent = parent;
    else if (parent != firstParent) return false;  // only one shared chain is recorded
  }
  if (gridPieces.empty()) return true;
  bool same = true;
  const std::size_t n = forEachChainValue(*gridPieces[0], [&](std::size_t i, float v) {
    same = same && i < pc.chain.size() && pc.chain[i] == v;
  });
  return same && n == pc.chain.size();
}

const std::vector<Vec3>& Grid::cellWorldPositions() const {
  if (positionCacheCurrent()) return positionCache_.world;
  PositionCache& pc = positionCache_;
  pc.world.clear();
  pc.cellLocal.clear();
  pc.cellParent.clear();
  pc.chain.clear();
  for (const auto& ref : gridPieces) {
    const GridPiece* cell = ref.get();
    // A destroyed cell is never nearest: park it at infinity.
    pc.world.push_back(cell ? cell->transform().position() : Vec3{INFINITY, INFINITY, INFINITY});
    pc.cellLocal.push_back(cell ? cell->transform().localPosition() : Vec3{});
    pc.cellParent.push_back(cell ? cell->sceneObject().parent() : nullptr);
  }
  if (!gridPieces.empty() && gridPieces[0])
    forEachChainValue(*gridPieces[0], [&](std::size_t, float v) { pc.chain.push_back(v); });
  pc.valid = true;
  detectLattice();
  return pc.world;
}

namespace {
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void Grid::detectLattice() const {
  PositionCache& pc = positionCache_;
  pc.lattice = false;
  const auto rowsN = static_cast<std::size_t>(rowsCount), colsN = static_cast<std::size_t>(columnsCount);
  if (rowsCount < 1 || columnsCount < 1 || pc.world.size() != rowsN * colsN) return;
  for (const auto& p : gridPieces)
    if (!p) return;
  pc.origin = pc.world[0];
  Vec2 ex = colsN > 1 ? (pc.world[1] - pc.origin).xy() : Vec2{};
  Vec2 ey = rowsN > 1 ? (pc.world[colsN] - pc.origin).xy() : Vec2{};
  if (colsN == 1 && rowsN == 1) ex = {1, 0}, ey = {0, -1};
  if (colsN == 1) ex = {-ey.y, ey.x};
  if (rowsN == 1) ey = {ex.y, -ex.x};
  const float lx = ex.length(), ly = ey.length();
  if (!(lx > 0) || !(ly > 0) || std::abs(dot(ex, ey)) > 1e-4f * lx * ly) return;
  const float tolerance = 1e-3f * std::min(lx, ly);
  for (std::size_t r = 0; r < rowsN; ++r)
    for (std::size_t c = 0; c < colsN; ++c) {
      const Vec3 w = pc.world[r * colsN + c];
      if (w.z != pc.origin.z) return;
      const Vec2 expected = pc.origin.xy() + ex * static_cast<float>(c) + ey * static_cast<float>(r);
      if (!((w.xy() - expected).length() <= tolerance)) return;
    }
  pc.ex = ex;
  pc.ey = ey;
  pc.lattice = true;
}

std::size_t Grid::nearestCellIndex(Vec3 p) const {
  cellWorldPositions();
  return nearestCellIndexAsCached(p);
}

std::size_t Grid::nearestCellIndexAsCached(Vec3 p) const {
  const PositionCache& pc = positionCache_;
  const std::vector<Vec3>& cells = pc.world;
  std::size_t best = 0;
  if (cells.empty()) return best;
  float d = distance(cells[0], p);
  const Vec2 rel = (p - pc.origin).xy();
  const double u = static_cast<double>(dot(rel, pc.ex)) / static_cast<double>(dot(pc.ex, pc.ex));
  const double v = static_cast<double>(dot(rel, pc.ey)) / static_cast<double>(dot(pc.ey, pc.ey));
  if (!pc.lattice || !std::isfinite(u) || !std::isfinite(v)) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (const float di = distance(cells[i], p); di < d) best = i, d = di;
    return best;
  }
  // The nearest lattice point is within one step of the clamped, rounded coordinates; the
  // candidates are visited in list order so ties still go to the earlier cell.
  auto around = [](double x, int count) {
    const double k = std::clamp(std::floor(x + 0.5), 0.0, static_cast<double>(count - 1));
    return static_cast<int>(k);
  };
  const int c0 = around(u, columnsCount), r0 = around(v, rowsCount);
  for (int r = std::max(0, r0 - 1); r <= std::min(rowsCount - 1, r0 + 1); ++r)
    for (int c = std::max(0, c0 - 1); c <= std::min(columnsCount - 1, c0 + 1); ++c) {
      const auto i = static_cast<std::size_t>(r) * static_cast<std::size_t>(columnsCount) + static_cast<std::size_t>(c);
      if (const float di = distance(cells[i], p); di < d) best = i, d = di;
    }
  return best;
}

// --- line clearing and the game-over test ------------------------------------------------

int Grid::lineClearScore(int setsCleared) {
  // (n + n) * 10 - 10, wrapping like the score rather than overflowing.
  const auto n = static_cast<unsigned>(setsCleared);
  return static_cast<int>((n + n) * 10u - 10u);
}

int Grid::CleanCompletedRowsAndColumns() {
  std::vector<GridPiecesSet> full;
  for (const auto& r : rows)
    if (r.AllPiecesFilled()) full.push_back(r);
  for (const auto& c : columns)
    if (c.AllPiecesFilled()) full.push_back(c);
  if (full.empty()) {
    if (auto* sounds = SoundsManager::instance.get()) sounds->PlayTetrimoPlacement();
    return 0;
  }
  ClearAllCompletedRowsAndColumns(full);
  const int n = static_cast<int>(full.size());
  if (scoreLines) scoreLines(lineClearScore(n));
  return n;
}

void Grid::ClearAllCompletedRowsAndColumns(const std::vector<GridPiecesSet>& rowsAndColumnsToClean) {
  if (auto* sounds = SoundsManager::instance.get()) sounds->PlayLineCompleted();
  for (const auto& set : rowsAndColumnsToClean) {
    set.Clean();
    startTask(DOCleanAnimation(set));
  }
}

FrameTask Grid::DOCleanAnimation(GridPiecesSet piecesSet) {
  Scene* scene = sceneObject().scene();
  const SpritePtr lit = loadBoardSprite(kLitBlockSpriteName);
  std::vector<Ref<GridPiece>> copies;
  for (const auto& cellRef : piecesSet.gridPieces) {
    GridPiece* cell = cellRef.get();
    if (!cell || !scene) continue;
    SceneObject& copyObject = instantiate(cell->sceneObject(), *scene);
    copyObject.transform().setPosition(cell->transform().position());
    GridPiece* copy = copyObject.getComponent<GridPiece>();
    if (copy->graphicWhenFilled) copy->graphicWhenFilled->sortingOrder += kCopySortingRaise;
    copy->SetFilled(true);
    if (copy->graphicWhenFilled) copy->graphicWhenFilled->sprite = lit;
    copies.emplace_back(copy);
  }
  for (const auto& copy : copies) {
    if (copy) startTask(DisappearAnim(copy, piecesSet));
    co_await waitSeconds(kCopyInterval);
  }
  co_await endOfFrame();
}

FrameTask Grid::DisappearAnim(Ref<GridPiece> piece, GridPiecesSet /*piecesSet*/) {
  if (!piece) co_return;
  if (Rigidbody2D* rb = piece->rb.get()) {
    if (piece->boxColl) piece->boxColl->isTrigger = true;
    if (rb->isKinematic) {
      rb->isKinematic = false;
      rb->constraints = FreezeNone;
      rb->gravityScale = kFlingGravityScale;
      const float x = Random::range(-kFlingImpulseXMax, kFlingImpulseXMax);
      const float y = Random::range(kFlingImpulseYMin, kFlingImpulseYMax);
      rb->addImpulse({x, y});
      rb->addTorqueImpulse(kFlingTorque);
    }
  }
  co_await waitSeconds(kFlingLifetime);
  if (piece) piece->DestroySelf();
}

void Grid::ClearGrid() {
  for (const auto& p : gridPieces)
    if (p) p->SetFilled(false);
}

bool Grid::IsGameOver() {
  bool result = true;
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner) return result;
  for (const auto& entry : spawner->spawnedTetrimos) {
    Tetrimo* piece = entry.get();
    if (!piece) continue;
    for (const auto& square : piece->tetrimoPieces)
      if (square) square->setAlpha(1.0f);
    if (piece->CanFitInGrid()) {
      result = false;
    } else {
      for (const auto& square : piece->tetrimoPieces)
        if (square) square->setAlpha(kDimmedAlpha);
    }
  }
  return result;
}

// --- snapshot and cell appearance --------------------------------------------------------

void Grid::refreshShaders() {
  const SpritePtr block = loadBoardSprite(kBlockSpriteName);
  for (const auto& p : gridPieces) {
    if (!p) continue;
    p->SetShader(false);
    if (p->graphicWhenFilled) p->graphicWhenFilled->sprite = block;
  }
}

std::vector<GridPieceConfiguration> Grid::GetCurrentGridConfiguration() const {
  std::vector<GridPieceConfiguration> out;
  out.reserve(gridPieces.size());
  for (const auto& p : gridPieces) {
    GridPieceConfiguration record(",");
    if (p) {
      record.ActivationState(p->isFilled);
      record.TetrimoThatFillsName(p->tetrimoPieceThatFillsMeName);
    }
    out.push_back(std::move(record));
  }
  return out;
}

void Grid::TurnOffAllTutorialFillablePieces() {
  for (const auto& p : gridPieces) {
    if (!p) continue;
    p->SetIlluminated(false);
    p->SetTutorialFillable(false);
  }
}

GridRestoreResult Grid::SetGridByConfiguration(const std::vector<GridPieceConfiguration>& configs) {
  // Check everything first: a refused restore must leave the board as it was.
  if (configs.size() > gridPieces.size()) return GridRestoreResult::tooManyRecords;
  bool anyFilled = false;
  for (const auto& c : configs) {
    if (!c.IsWellFormed()) return GridRestoreResult::malformedRecord;
    anyFilled = anyFilled || c.ActivationState();
  }
  if (anyFilled) {
    const auto listing = TetrimoTemplates::list();
    for (const auto& c : configs)
      if (c.ActivationState() && !TetrimoTemplates::isListed(c.TetrimoThatFillsName(), listing))
        return GridRestoreResult::unknownTemplate;
  }
  for (std::size_t i = 0; i < configs.size(); ++i) {
    GridPiece* cell = gridPieces[i].get();
    if (!cell) continue;
    if (configs[i].ActivationState()) {
      cell->SetFilled(true);
      // The listed name is the template's name: it is what the cell records.
      cell->SetTetrimoThatFillsMe(configs[i].TetrimoThatFillsName());
    } else {
      cell->SetFilled(false);
    }
    cell->SetIlluminated(false);
    cell->SetTutorialFillable(true);
  }
  return GridRestoreResult::restored;
}

}  // namespace tamrix
