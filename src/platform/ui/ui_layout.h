#pragma once
// Widget layout internals shared by drawing, hit testing and RectTransform queries: the
// map from an object's local rectangle space to screen pixels, folded down the hierarchy.
#include <array>

#include "platform/scene_graph/transform.h"
#include "platform/ui/rect_transform.h"

namespace tamrix {

class Canvas;
class SceneObject;

struct UiFrame {
  Affine2 toScreen;  // local canvas units (y up, origin at the pivot) -> screen pixels
  UiRect rect;       // the object's rectangle in its local units
};

// The root canvas's frame: its whole reference rectangle, origin at the bottom-left.
UiFrame rootFrame(const Canvas& root);
// The frame of a child object inside its parent's frame.
UiFrame childFrame(const UiFrame& parent, const SceneObject& child);
// The same with the child's RectTransform (or nullptr) already found.
UiFrame childFrame(const UiFrame& parent, const SceneObject& child, const RectTransform* rt);
// The frame of any object under a canvas; false when it is under none.
bool frameOf(const SceneObject& object, UiFrame& out);
// The nearest enabled Canvas at or above an object.
Canvas* canvasOf(const SceneObject& object);

std::array<Vec2, 4> cornersOf(const UiFrame& frame);  // BL, TL, TR, BR in screen pixels
bool quadContains(const std::array<Vec2, 4>& quad, Vec2 p);

}  // namespace tamrix
