#pragma once
// UiElement: the common base of the widget components, so the per-frame walk over the
// canvases finds each one with a single cast instead of one per type.
#include "platform/scene_graph/component.h"

namespace tamrix {

enum class UiKind { Rect, Canvas, Group, Graphic };

class UiElement : public Component {
 public:
  virtual UiKind uiKind() const = 0;

 protected:
  UiElement() = default;
  UiElement(const UiElement&) = default;
};

}  // namespace tamrix
