#pragma once
// Point queries over the enabled box colliders of active objects, triggers included.
// Order: by the z of the collider's world position (nearest to the camera, i.e. smallest
// z, first), then hierarchy order. Deterministic for equal z.
#include <vector>

#include "platform/core/math.h"

namespace tamrix {

class BoxCollider2D;

class Physics2D {
 public:
  static std::vector<BoxCollider2D*> overlapPointAll(Vec2 world);
  static BoxCollider2D* overlapPoint(Vec2 world);  // the first of overlapPointAll, or nullptr
  static Vec2 gravity();                           // (0, -9.81) world units per second squared
};

}  // namespace tamrix
