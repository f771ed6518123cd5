// Tetrimo while it is handled: following the finger, the landing preview, placement and
// the slide back to its spawn point.
#include <algorithm>
#include <cmath>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"

namespace tamrix {
namespace {

constexpr float kCatchUpSeconds = 0.1f;

// Some square is over the board's cells (within half a cell of the outer ones).
bool overBoard(const Grid& grid, const std::vector<Ref<TetrimoPiece>>& squares) {
  const std::vector<Vec3> cells = grid.cellWorldPositions();
  if (cells.empty()) return false;
  Vec2 lo = cells[0].xy(), hi = cells[0].xy();
  for (const Vec3& c : cells) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const float half = cells.size() > 1 ? std::abs(cells[1].x - cells[0].x) * 0.5f : 0.5f;
  for (const auto& square : squares) {
    if (!square) continue;
    const Vec3 p = square->transform().position();
    if (p.x >= lo.x - half && p.x <= hi.x + half && p.y >= lo.y - half && p.y <= hi.y + half) return true;
  }
  return false;
}

SpriteRenderer* squareRenderer(TetrimoPiece& square) {
  return square.sceneObject().getComponentInChildren<SpriteRenderer>(true);
}

// A square's normal block is its piece's own block as authored in the piece's template:
// our pieces carry their colour in that sprite, so the board's plain "fangkuai1" would
// turn a touched piece white for good. "fangkuai1" stays the fallback.
SpritePtr normalBlock(const Tetrimo& piece, std::size_t k) {
  if (const TetrimoSpawner* spawner = TetrimoSpawner::instance.get())
    for (const auto& t : spawner->spawnableTetrimos) {
      if (!t || t->name() != piece.sceneObject().name()) continue;
      const auto squares = t->getComponentsInChildren<TetrimoPiece>(true);
      if (k < squares.size())
        if (const SpriteRenderer* r = squares[k]->sceneObject().getComponentInChildren<SpriteRenderer>(true))
          if (r->sprite) return r->sprite;
      break;
    }
  return loadBoardSprite(kBlockSpriteName);
}

Vec3 scaled(Vec3 v, float f) { return {v.x * f, v.y * f, v.z * f}; }

}  // namespace

Vec3 Tetrimo::spawnScale() const {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  return spawner ? scaled(originalScale, spawner->scaleFactorOnSpawnPoint) : transform().localScale();
}

void Tetrimo::onDisable() {
  // Put back on its spawn point at spawn size, ready to be picked again when shown.
  // During teardown the spawner may already be gone; then the scale stays.
  transform().setPosition(originalSpawnPos);
  transform().setLocalScale(spawnScale());
  isBeingDragged = false;
  finger_.reset();
  OnDragRoutine.stop();
  OnReturnToSpawnPointRoutine.stop();
}

void Tetrimo::OnDrag() {
  if (OnDragRoutine.running()) return;
  isBeingDragged = true;
  OnReturnToSpawnPointRoutine.stop();
  OnDragRoutine = startTask(DOOnDragRoutine());
}

FrameTask Tetrimo::DOOnDragRoutine() {
  // Owned by this piece: it stops when the piece goes, so `this` stays valid here.
  float t = 0;
  const Vec3 startPos = transform().position();
  const Vec3 startScale = transform().localScale();
  // The preview follows every step: the release tests the piece where this step leaves it,
  // so a shadow drawn with the piece is exactly where lifting now would place it.
  while (t <= 1 && isBeingDragged) {
    transform().setLocalScale(lerp(startScale, originalScale, clamp01(t)));
    transform().setPosition(lerp(startPos, GetFollowMousePos(), clamp01(t)));
    t += Time::deltaTime() / kCatchUpSeconds;
    if (t >= 1) transform().setLocalScale(originalScale);
    showShaders();
    co_await endOfFrame();
  }
  while (isBeingDragged) {
    transform().setPosition(GetFollowMousePos());
    showShaders();
    co_await endOfFrame();
  }
}

Vec3 Tetrimo::GetFollowMousePos() const {
  const Vec3 here = transform().position();
  if (!finger_) return here;
  return {finger_->x, finger_->y + liftAboveFinger(), here.z};
}

void Tetrimo::showShaders() {
  // Tested where the piece is, as the release tests it (a tap lifts the piece while it is
  // still small by its spawn point); the drag step runs this again after every move.
  const bool releasable = CanBeReleasedOverGrid();
  Grid* grid = Grid::instance.get();
  if (!grid) return;
  grid->refreshShaders();
  // Every square starts from the normal block, so one lit by an earlier preview whose
  // line is no longer completed does not stay lit.
  for (std::size_t k = 0; k < tetrimoPieces.size(); ++k)
    if (tetrimoPieces[k])
      if (SpriteRenderer* r = squareRenderer(*tetrimoPieces[k])) r->sprite = normalBlock(*this, k);
  markBlockedHere(!releasable && overBoard(*grid, tetrimoPieces));
  if (!releasable) return;

  for (auto& square : tetrimoPieces) {
    if (!square || !square->lastNearestGridPiece) continue;
    square->lastNearestGridPiece->SetShader(true);
    square->lastNearestGridPiece->fillShader(this);
  }
  const std::vector<const GridPiecesSet*> sets = GetDragHighLightPieces();
  if (sets.empty()) return;
  std::vector<const GridPiece*> lit;
  for (const GridPiecesSet* set : sets) {
    set->HighLight();
    for (const auto& cell : set->gridPieces) lit.push_back(cell.get());
  }
  for (auto& square : tetrimoPieces) {
    if (!square || !square->lastNearestGridPiece) continue;
    if (std::find(lit.begin(), lit.end(), square->lastNearestGridPiece.get()) != lit.end())
      if (SpriteRenderer* r = squareRenderer(*square)) r->sprite = loadBoardSprite(kLitBlockSpriteName);
  }
}

std::vector<const GridPiecesSet*> Tetrimo::GetDragHighLightPieces() const {
  std::vector<const GridPiecesSet*> out;
  const Grid* grid = Grid::instance.get();
  if (!grid) return out;
  for (const auto& row : grid->rows)
    if (row.CanHighLight()) out.push_back(&row);
  for (const auto& column : grid->columns)
    if (column.CanHighLight()) out.push_back(&column);
  return out;
}

void Tetrimo::StopDrag() {
  if (!OnDragRoutine.empty()) {
    isBeingDragged = false;
    OnDragRoutine.stop();
  }
  isBeingDragged = false;
  finger_.reset();
  markBlockedHere(false);
}

void Tetrimo::markFitsNowhere(bool on) {
  fitsNowhere_ = on;
  showMark();
}

void Tetrimo::markBlockedHere(bool on) {
  blockedHere_ = on;
  showMark();
}

void Tetrimo::showMark() {
  for (auto& square : tetrimoPieces)
    if (square) square->setMarked(fitsNowhere_ || blockedHere_);
}

void Tetrimo::FillNearestGridPieces() {
  for (auto& square : tetrimoPieces) {
    if (!square || !square->lastNearestGridPiece) continue;
    square->lastNearestGridPiece->SetFilled(true);
    square->lastNearestGridPiece->SetTetrimoThatFillsMe(sceneObject().name());
  }
}

void Tetrimo::PlaceOverGrid() {
  FillNearestGridPieces();
  destroy(sceneObject());
}

void Tetrimo::ReturnToSpawnPoint(float timeToReachOriginalPos) {
  if (OnReturnToSpawnPointRoutine.running()) return;
  OnReturnToSpawnPointRoutine = startTask(DOOnReturnToSpawnPointRoutine(timeToReachOriginalPos, true));
}

FrameTask Tetrimo::DOOnReturnToSpawnPointRoutine(float timeToReachOriginalPos, bool animated) {
  // The spawner's arrival glide runs this as its own task, so the piece may be placed and
  // destroyed while it runs: everything goes through a handle checked after each wait.
  Ref<Tetrimo> self = this;
  float t = animated ? 0.0f : 1.0f;
  const Vec3 startPos = transform().position();
  const Vec3 startScale = transform().localScale();
  const Vec3 targetScale = spawnScale();
  for (;;) {
    if (!self) co_return;
    if (t > 1) {
      self->OnReturnToSpawnPointRoutine.detach();  // may be another task: the spawner runs this too
      co_return;
    }
    if (self->isBeingDragged) co_return;
    Transform& tr = self->transform();
    tr.setLocalScale(lerp(startScale, targetScale, clamp01(t)));
    tr.setPosition(lerp(startPos, self->originalSpawnPos, clamp01(t)));
    // A zero duration ends at once, even on a frame without time (no 0/0).
    t += timeToReachOriginalPos > 0 ? Time::deltaTime() / timeToReachOriginalPos : 2.0f;
    if (t >= 1) {
      tr.setLocalScale(targetScale);
      tr.setPosition(self->originalSpawnPos);
    }
    co_await endOfFrame();
  }
}

void Tetrimo::MoveToSpawnPosition() { transform().setPosition(originalSpawnPos); }

}  // namespace tamrix
