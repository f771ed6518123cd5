/*
 * Works out the button's tint afresh on every late update, so a change of interactable, of a
 * CanvasGroup or of the press shows without any notification.
 */
#include "platform/ui/button.h"

#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace tamrix {

void Button::awake() {
  if (!targetGraphic) targetGraphic = sceneObject().getComponent<Graphic>();
  applyTint();
}

void Button::lateUpdate() { applyTint(); }

void Button::onDisable() {
  // White, not normalColor, so a disabled button leaves none of its own colours on the graphic.
  if (Graphic* g = targetGraphic.get()) g->setTint({1, 1, 1, 1});
}

void Button::remap(const CloneMap& map) { map.remap(targetGraphic); }

bool Button::isInteractable() const {
  return interactable && isActiveAndEnabled() && groupStateOf(sceneObject()).interactable;
}

bool Button::isPressed() const {
  EventSystem* es = EventSystem::current();
  return es && es->isPressing(*this);
}

void Button::applyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed: a finger still down when interactable turns false gives
  // disabledColor.
  g->setTint(!isInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

}  // namespace tamrix
