#pragma once
// ScreenArea: a rectangle of the screen, outlined in the world by its box collider and
// measured once when created through the main camera, so a screenshot can be cut from it.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class ScreenArea : public ComponentOf<ScreenArea> {
 public:
  Ref<BoxCollider2D> boxColl;
  std::int32_t width = 0;  // pixels
  std::int32_t height = 0;
  Vec2 topLeft, topRight, bottomLeft, bottomRight;  // screen pixels (y down)

  void awake() override;
  void remap(const CloneMap& map) override;

  Vec2 GetTopLeft() const { return topLeft; }
  Vec2 GetTopRight() const { return topRight; }
  Vec2 GetBottomLeft() const { return bottomLeft; }
  Vec2 GetBottomRight() const { return bottomRight; }
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  Bounds2 GetBounds() const;
};

}  // namespace tamrix
