/*
 * Turns positions, sizes and styles into configured UI components, and returns each by reference
 * so that the caller can adjust it further.
 */
#include "scenes/ui_parts.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamrix {

RectTransform& placeWidget(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Vec2 anchor) {
  auto& rt = parent.createChild(name).addComponent<RectTransform>();
  // Equal anchors pin the rectangle to one point, so sizeDelta is its full size.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  return rt;
}

Text& centredText(SceneObject& object, const std::string& value, int size, Color color, bool bold) {
  auto& t = object.addComponent<Text>();
  t.text = value;
  t.fontSize = size;
  t.color = color;
  t.bold = bold;
  t.alignment = TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

}  // namespace tamrix
