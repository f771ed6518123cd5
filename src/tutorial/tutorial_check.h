#pragma once
// The authored tutorials checked against the board and the spawn points they play on: the
// scene refuses content a player could not follow.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "rules/board_model.h"

namespace tamrix {

class Grid;
class TetrimoSpawner;
struct TutorialSettings;

// What to fix, or empty when every tutorial is consistent: at least one tutorial, each
// with steps and its completion graphic; masks of one flag per cell; one piece per spawn
// point; every step's point one of the spawner's, used once in its tutorial; played in
// order (lines clearing as in play), every step's lit cells are empty and are exactly the
// cells of one drop of that point's piece, and the hand ends where the finger must be for
// that drop.
std::string checkTutorials(const std::vector<TutorialSettings>& tutorials, const Grid& grid,
                           const TetrimoSpawner& spawner);

// Where a finger must be so that the dragged piece of this shape (at full size, held above
// the finger as the drag holds it) has its reference square on a cell at `cell`.
Vec2 fingerToLand(const Shape& shape, Vec3 cell);

}  // namespace tamrix
