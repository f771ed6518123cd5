#pragma once
// CanvasGroup: settings for every widget at or below its object. Alpha multiplies the
// colours; interactable false makes the buttons below non-interactable; blocksRaycasts
// false lets presses pass through to whatever lies beneath. Nested groups multiply,
// unless ignoreParentGroups. The values survive deactivation of the object.
#include "platform/ui/ui_element.h"

namespace tamrix {

class CanvasGroup : public ComponentOf<CanvasGroup, UiElement> {
 public:
  UiKind uiKind() const override { return UiKind::Group; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The combined effect of the groups above an object (enabled groups on active objects).
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
class SceneObject;
GroupState groupStateOf(const SceneObject& object);

}  // namespace tamrix
