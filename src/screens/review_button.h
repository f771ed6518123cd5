#pragma once
// ReviewButton: while a finger holds it, objectToHide is hidden (to look at the board
// behind a popup). The object comes back on release, on a canceled touch, and when the
// button itself goes away mid-press, so it can never stay hidden.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/ui/pointer_handler.h"

namespace tamrix {

class SceneObject;

class ReviewButton : public ComponentOf<ReviewButton>, public PointerHandler {
 public:
  Ref<SceneObject> objectToHide;

  void awake() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  void showAgain();
  bool hiding_ = false;
};

}  // namespace tamrix
