#pragma once
// TetrimoSpawnPoint: one of the spawner's places where a piece waits to be picked.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class SpriteRenderer;
class Tetrimo;

class TetrimoSpawnPoint : public ComponentOf<TetrimoSpawnPoint> {
 public:
  Ref<Tetrimo> assignedTetrimo;  // the piece waiting here, or empty
  Ref<SpriteRenderer> sr;        // found on the spawn point's own object when created
  int originalSortingOrder = 0;

  void awake() override;
  void remap(const CloneMap& map) override;

  int SortingOrder() const;
  void SortingOrder(int order);
};

}  // namespace tamrix
