#pragma once
// PointerEvents: pointer-down and pointer-up as plain callbacks, for widgets that need
// no class of their own.
#include <functional>

#include "platform/scene_graph/component.h"
#include "platform/ui/pointer_handler.h"

namespace tamrix {

class PointerEvents : public ComponentOf<PointerEvents>, public PointerHandler {
 public:
  std::function<void(const PointerEvent&)> pointerDown;
  std::function<void(const PointerEvent&)> pointerUp;

  void onPointerDown(const PointerEvent& e) override {
    if (pointerDown) pointerDown(e);
  }
  void onPointerUp(const PointerEvent& e) override {
    if (pointerUp) pointerUp(e);
  }
};

}  // namespace tamrix
