/*
 * Ties a waiting piece to a place on screen and gives access to the sorting order of that place's
 * sprite.
 */
#include "pieces/tetrimo_spawn_point.h"

#include "board/authoring_check.h"
#include "pieces/tetrimo.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

void TetrimoSpawnPoint::awake() {
  sr = sceneObject().getComponent<SpriteRenderer>();
  authoringCheck(static_cast<bool>(sr),
                 "TetrimoSpawnPoint '" + sceneObject().name() + "' needs a SpriteRenderer on its own object");
  // Read once at creation; the setter below changes only the sprite, so this keeps the starting
  // order.
  originalSortingOrder = sr->sortingOrder;
}

void TetrimoSpawnPoint::remap(const CloneMap& map) { map.remap(assignedTetrimo, sr); }

int TetrimoSpawnPoint::SortingOrder() const { return sr ? sr->sortingOrder : 0; }

void TetrimoSpawnPoint::SortingOrder(int order) {
  if (sr) sr->sortingOrder = order;
}

}  // namespace tamrix
