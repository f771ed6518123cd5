/*
 * Hides an object on press and brings it back through showAgain(), which release and disabling
 * both reach.
 */
#include "screens/review_button.h"

#include <cassert>

#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

// Counts an object as its own ancestor. With NDEBUG the assert that calls it vanishes, hence
// maybe_unused.
[[maybe_unused]] bool isSelfOrAncestor(const SceneObject& candidate, const SceneObject& of) {
  for (const SceneObject* o = &of; o; o = o->parent())
    if (o == &candidate) return true;
  return false;
}

}  // namespace

void ReviewButton::awake() {
  assert((!objectToHide || !isSelfOrAncestor(*objectToHide, sceneObject())) &&
         "ReviewButton: objectToHide must not contain the button (it would hide the button being held)");
}

void ReviewButton::onDisable() { showAgain(); }

void ReviewButton::remap(const CloneMap& map) { map.remap(objectToHide); }

void ReviewButton::onPointerDown(const PointerEvent&) {
  if (!objectToHide) return;
  objectToHide->setActive(false);
  hiding_ = true;
}

// A canceled touch ends here too: the event system reports it as a release.
void ReviewButton::onPointerUp(const PointerEvent&) { showAgain(); }

void ReviewButton::showAgain() {
  // Acts once per press: a disable after the release, or without any press, leaves the object's
  // active state alone.
  if (!hiding_) return;
  hiding_ = false;
  if (objectToHide) objectToHide->setActive(true);
}

}  // namespace tamrix
