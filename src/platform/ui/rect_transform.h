#pragma once
// RectTransform: the layout of one widget inside its parent's rectangle, in canvas units
// (y up). Anchors are fractions of the parent rectangle; the rectangle's pivot sits at the
// anchor reference point plus anchoredPosition. Scale and rotation (Euler z) come from
// the object's Transform; its localPosition is not used for widgets.
// Objects under a canvas without a RectTransform take their parent's rectangle.
#include <array>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_element.h"

namespace tamrix {

class Canvas;

// A rectangle in canvas units: x, y = bottom-left corner, relative to the pivot.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class RectTransform : public ComponentOf<RectTransform, UiElement> {
 public:
  UiKind uiKind() const override { return UiKind::Rect; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};  // size minus the anchors' span of the parent

  // The Transform's scale and rotation, under the names widget code uses.
  Vec3 localScale() const;
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const;  // only z is kept: widgets rotate in the screen plane
  void setLocalEulerAngles(Vec3 degrees);

  // The canvas this widget belongs to (nearest enabled Canvas at or above it), or nullptr.
  Canvas* canvas() const;
  // The rectangle relative to the pivot, and its size, in canvas units.
  UiRect rect() const;
  Vec2 size() const;
  // Sets sizeDelta so that the rectangle gets this size with the current anchors.
  void setSize(Vec2 size);

  // Corners in screen pixels (y down): bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> screenCorners() const;
  // Axis-aligned bounds of the corners, in screen pixels.
  RectF screenRect() const;
  Vec2 screenCenter() const;
  bool containsScreenPoint(Vec2 screen) const;
  // Corners in world units through the canvas's camera (Camera::main() for overlays);
  // screen pixels with z = 0 when there is no camera. Same order as screenCorners.
  std::array<Vec3, 4> worldCorners() const;
};

}  // namespace tamrix
