/*
 * Passes the sorting order through to the sprite renderer that awake finds; without one, the order
 * reads 0 and writes are dropped.
 */
#include "tutorial/tutorial_shadow.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

void TutorialShadow::awake() { sr = sceneObject().getComponent<SpriteRenderer>(); }
void TutorialShadow::remap(const CloneMap& map) { map.remap(sr); }

int TutorialShadow::SortingOrder() const { return sr ? sr->sortingOrder : 0; }
void TutorialShadow::SortingOrder(int order) {
  if (sr) sr->sortingOrder = order;
}

}  // namespace tamrix
