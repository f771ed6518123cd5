#pragma once
// The rules' view of the loaded piece templates: name, weight and shape of each, in order.
#include <memory>
#include <vector>

#include "pieces/tetrimo_spawner.h"
#include "rules/piece_set.h"

namespace tamrix {

std::shared_ptr<const PieceSet> pieceSetOf(const std::vector<TetrimoTemplate>& templates);

}  // namespace tamrix
