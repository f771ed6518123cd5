/*
 * Builds the rules' PieceSet from the scene's templates in their order; a null one or one without
 * a Tetrimo is skipped, and later pieces move up an index.
 */
#include "pieces/piece_set_of.h"

#include "pieces/tetrimo.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

std::shared_ptr<const PieceSet> pieceSetOf(const std::vector<TetrimoTemplate>& templates) {
  std::vector<PieceTemplate> pieces;
  pieces.reserve(templates.size());
  for (const auto& t : templates)
    if (const Tetrimo* piece = t ? t->getComponent<Tetrimo>() : nullptr)
      pieces.push_back({t->name(), piece->weight, {}, piece->shape});
  return std::make_shared<const PieceSet>(std::move(pieces));
}

}  // namespace tamrix
