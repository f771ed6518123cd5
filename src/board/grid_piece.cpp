/*
 * Holds one cell's state and keeps its sprites and the board's model in step with it. The setters
 * for filling, tutorial marks and the piece name change a field and call writeThrough, which
 * reports the whole state to the Grid; a cell that linkToBoard has not reached reports nothing.
 * Glow and drop shadow are only shown or hidden and are not part of the model.
 */
#include "board/grid_piece.h"

#include "board/block_sprites.h"
#include "board/grid.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scenes.h"
#include "session/play_options.h"

namespace tamrix {

namespace {
// The authoring scene, where cells must stay clickable.
constexpr const char* kAuthoringSceneName = "TetrimoGenerator";

void show(const Ref<SpriteRenderer>& r, bool visible) {
  if (SpriteRenderer* s = r.get(); s && s->enabled() != visible) s->setEnabled(visible);
}
}  // namespace

void GridPiece::awake() {
  boxColl = sceneObject().getComponentInChildren<BoxCollider2D>(true);
  mask = sceneObject().getComponentInChildren<SpriteMask>(true);
}

void GridPiece::start() {
  spawnPosition = transform().position();
  const bool authoring = Scenes::activeSceneName() == kAuthoringSceneName;
  if (!authoring && boxColl) boxColl->setEnabled(false);
}

void GridPiece::remap(const CloneMap& map) {
  map.remap(boxColl, rb, mask, graphicWhenFilled, graphicWhenIlluminated, blockShader);
  // A clone must not report as the cell it was copied from: without this, the clear animation's
  // SetFilled(true) would mark the emptied cell as filled again.
  board_.reset();
}

void GridPiece::linkToBoard(Grid& board, std::size_t index) {
  board_ = &board;
  boardIndex_ = index;
  writeThrough();
}

void GridPiece::writeThrough() const {
  if (Grid* g = board_.get()) g->cellChanged(boardIndex_, isFilled, tetrimoPieceThatFillsMeName, isTutorialFillable);
}

float GridPiece::GetWidth() const { return boxColl->bounds().size().x * kSizeFactor; }
float GridPiece::GetHeight() const { return boxColl->bounds().size().y * kSizeFactor; }

void GridPiece::SetFilled(bool value) {
  isFilled = value;
  // Emptying also drops the name, so filling a cell takes two calls: this one, then
  // SetTetrimoThatFillsMe.
  if (!value) tetrimoPieceThatFillsMeName = kNoTetrimoName;
  show(graphicWhenFilled, value);
  writeThrough();
}

void GridPiece::SetTutorialFillable(bool value) {
  isTutorialFillable = value;
  writeThrough();
}

void GridPiece::SetIlluminated(bool value) { show(graphicWhenIlluminated, value); }
void GridPiece::SetShader(bool value) { show(blockShader, value); }
void GridPiece::DestroySelf() { destroy(sceneObject()); }

void GridPiece::fillShader(const Tetrimo* /*tetrimo*/) {
  if (blockShader) blockShader->sprite = loadBoardSprite(kBlockSpriteName);
}

void GridPiece::SetTetrimoThatFillsMe(const std::string& tetrimoName) {
  tetrimoPieceThatFillsMeName = tetrimoName;
  writeThrough();
  if (graphicWhenFilled) graphicWhenFilled->sprite = filledSprite();
}

SpritePtr GridPiece::filledSprite() const {
  // The piece's own block needs all three conditions; a filled cell whose name is still
  // kNoTetrimoName shows the normal one.
  const bool own = PlayOptions::boardColours() && isFilled && tetrimoPieceThatFillsMeName != kNoTetrimoName;
  return loadBoardSprite(own ? templateBlockSpriteName(tetrimoPieceThatFillsMeName) : kBlockSpriteName);
}

}  // namespace tamrix
