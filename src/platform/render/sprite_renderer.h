#pragma once
// SpriteRenderer: draws a sprite at its object's transform. Sprites and camera-space
// canvases share one draw order: sorting order, then hierarchy order.
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"

namespace tamrix {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  SpritePtr sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Visibility is the component's enabled flag (setEnabled).
};

// A rectangular mask: sprites with a mask interaction draw only inside (or outside) the
// world rectangle of the active masks, centred on the object, size scaled by its transform.
class SpriteMask : public ComponentOf<SpriteMask> {
 public:
  Vec2 size{1, 1};
};

}  // namespace tamrix
