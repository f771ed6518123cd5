#pragma once
// BoxCollider2D: an axis-aligned box (in its object's frame) for point queries and bodies.
// Enabled is the component's enabled flag.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"

namespace tamrix {

struct Bounds2 {
  Vec2 min, max;
  Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class PhysicsWorld;

class BoxCollider2D : public ComponentOf<BoxCollider2D> {
 public:
  Vec2 size{1, 1};
  Vec2 offset{};
  bool isTrigger = false;

  // World-space bounds of the box (scaled and rotated by the transform).
  Bounds2 bounds() const;
  // Whether the world point lies inside the (possibly rotated) box.
  bool overlapPoint(Vec2 world) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~BoxCollider2D() override;
};

}  // namespace tamrix
