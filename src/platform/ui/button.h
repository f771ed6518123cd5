#pragma once
// Button: clicks when a press and its release both land on it (the topmost widget under
// the finger resolves to this button) while it is interactable and the CanvasGroups
// above it allow interaction. Its target graphic is tinted while pressed or disabled.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/ui/ui_event.h"

namespace tamrix {

class Graphic;

class Button : public ComponentOf<Button> {
 public:
  UiEvent onClick;  // listeners are copied with the button when it is cloned
  bool interactable = true;
  // A window's way out (close, resume): Esc or a gamepad's back button presses it while a
  // tap could.
  bool cancel = false;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the button's own object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void awake() override;
  void lateUpdate() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;

  // interactable, enabled on an active object, and no CanvasGroup above forbids it.
  bool isInteractable() const;
  // A finger that pressed this button is still down over it.
  bool isPressed() const;

 private:
  void applyTint();
};

}  // namespace tamrix
