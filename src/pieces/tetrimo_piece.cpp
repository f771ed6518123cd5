/*
 * Handles the sprite, blocked mark and collider of one square, and finds the board cell nearest to
 * it. The mark hangs below the sprite's object and is found by name, so a square without a sprite
 * has no mark either. The nearest cell is stored rather than returned: call SetNearestGridPiece,
 * then read lastNearestGridPiece.
 */
#include "pieces/tetrimo_piece.h"

#include "board/grid.h"
#include "board/grid_piece.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

void TetrimoPiece::awake() { coll = sceneObject().getComponentInChildren<BoxCollider2D>(true); }

void TetrimoPiece::remap(const CloneMap& map) { map.remap(coll, _spriteRenderer); }

SpriteRenderer* TetrimoPiece::spriteRenderer() const {
  // Filled on first use; the member is mutable so that const getters can do this.
  if (!_spriteRenderer) _spriteRenderer = sceneObject().getComponentInChildren<SpriteRenderer>(true);
  return _spriteRenderer.get();
}

int TetrimoPiece::SortingOrder() const {
  const SpriteRenderer* r = spriteRenderer();
  return r ? r->sortingOrder : 0;
}

void TetrimoPiece::SortingOrder(int order) {
  if (SpriteRenderer* r = spriteRenderer()) r->sortingOrder = order;
  // The mark stays one above its square: order 5 puts the mark at 6.
  if (SpriteRenderer* m = markRenderer()) m->sortingOrder = order + 1;
}

SpriteRenderer* TetrimoPiece::markRenderer() const {
  const SpriteRenderer* r = spriteRenderer();
  SceneObject* o = r ? r->sceneObject().findChild(kBlockedMarkName) : nullptr;
  return o ? o->getComponent<SpriteRenderer>() : nullptr;
}

void TetrimoPiece::setMarked(bool marked) {
  SpriteRenderer* mark = markRenderer();
  // Clearing a mark that was never made must not create one.
  if (!mark && !marked) return;
  if (!mark) {
    SpriteRenderer* square = spriteRenderer();
    if (!square) return;
    mark = &square->sceneObject().createChild(kBlockedMarkName).addComponent<SpriteRenderer>();
    mark->sprite = Resources::loadSprite(kBlockedMarkSprite);
  }
  // Set on each call, so a new mark and an existing one both follow the square's present order.
  mark->sortingOrder = SortingOrder() + 1;
  mark->setEnabled(marked);
}

bool TetrimoPiece::marked() const {
  const SpriteRenderer* mark = markRenderer();
  return mark && mark->enabled();
}

void TetrimoPiece::setAlpha(float alpha) {
  _spriteRenderer = sceneObject().getComponentInChildren<SpriteRenderer>(true);
  if (SpriteRenderer* r = _spriteRenderer.get()) r->color = Color{1, 1, 1, alpha};
}

Vec2 TetrimoPiece::GetColliderSize() const { return coll ? coll->bounds().size() : Vec2{}; }

void TetrimoPiece::SetNearestGridPiece() {
  const Grid* grid = Grid::instance.get();
  SetNearestGridPiece(grid ? grid->cellWorldPositions() : std::vector<Vec3>{});
}

void TetrimoPiece::SetNearestGridPiece(const std::vector<Vec3>& cellPositions) {
  const Grid* grid = Grid::instance.get();
  // The index found among the positions is used on gridPieces, so both lists must have the same
  // length: 80 positions for 81 cells clear the result instead of naming a wrong cell.
  if (!grid || cellPositions.empty() || cellPositions.size() != grid->gridPieces.size()) {
    lastNearestGridPiece.reset();
    return;
  }
  lastNearestGridPiece = grid->gridPieces[Grid::nearestCellIndex(cellPositions, transform().position())];
}

}  // namespace tamrix
