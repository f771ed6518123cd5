#pragma once
// Small widget builders shared by the scenes laid out on canvas units.
#include <string>

#include "platform/core/math.h"

namespace tamrix {

class RectTransform;
class SceneObject;
class Text;

// A child rectangle of `size` at `centre`; anchor {0, 0} measures from the parent's
// bottom-left corner, {0.5, 0.5} from its centre.
RectTransform& placeWidget(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                           Vec2 anchor = {0, 0});
// Centred text (bold unless told otherwise) that lets presses through.
Text& centredText(SceneObject& object, const std::string& value, int size, Color color, bool bold = true);

}  // namespace tamrix
