#pragma once
// TutorialShadow: the dimming sprite of the tutorial. What a step does not use is drawn
// just behind it.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class SpriteRenderer;

class TutorialShadow : public ComponentOf<TutorialShadow> {
 public:
  Ref<SpriteRenderer> sr;  // on its own object, found when created

  void awake() override;
  void remap(const CloneMap& map) override;

  int SortingOrder() const;
  void SortingOrder(int order);
};

}  // namespace tamrix
