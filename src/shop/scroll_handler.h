#pragma once
// ScrollHandler: the carousel's pointer drag and inertia, in screen pixels per frame.
// Enabled only while the shop is open. It runs in update, before the shop handler moves
// the row in lateUpdate, so the row follows this frame's pointer.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class ScrollHandler : public ComponentOf<ScrollHandler, SceneSingleton<ScrollHandler>> {
 public:
  float positionVariation = 0;  // pointer x change since the press's previous frame
  bool isScrolling = false;     // from the end of a press's first frame to the release
  float scrollPower = 0;        // inertia; positive moves the row towards +x

  void update() override;

  // Per frame, not per second: 3 pixels less each frame, and 0 once it rounds inside ±5.
  void decreaseScrollPower();

 private:
  float previousMousePosition = 0;
  float newMousePosition = 0;
};

}  // namespace tamrix
