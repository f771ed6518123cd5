/*
 * Tests and changes one line of cells through shared references, so copies of a set act on the
 * same cells.
 */
#include "board/grid_pieces_set.h"

#include "board/block_sprites.h"
#include "board/grid_piece.h"
#include "platform/render/sprite_renderer.h"

namespace tamrix {

GridPiecesSet::GridPiecesSet(int count, Type type)
    : setType(type), gridPieces(static_cast<std::size_t>(count > 0 ? count : 0)) {}

bool GridPiecesSet::AllPiecesFilled() const {
  for (const auto& p : gridPieces)
    if (!p || !p->isFilled) return false;
  return true;
}

void GridPiecesSet::Clean() const {
  for (const auto& p : gridPieces)
    if (p) p->SetFilled(false);
}

bool GridPiecesSet::CanHighLight() const {
  for (const auto& p : gridPieces) {
    // A missing cell is skipped here, whereas AllPiecesFilled counts it as not filled.
    if (!p || p->isFilled) continue;
    if (!p->blockShader || !p->blockShader->enabled()) return false;
  }
  return true;
}

void GridPiecesSet::HighLight() const {
  SpritePtr lit;
  for (const auto& p : gridPieces) {
    if (!p || !p->isFilled || !p->graphicWhenFilled) continue;
    // Loaded at the first filled cell, so a set with none loads nothing.
    if (!lit) lit = loadBoardSprite(kLitBlockSpriteName);
    p->graphicWhenFilled->sprite = lit;
  }
}

}  // namespace tamrix
