/*
 * Answers box queries from the transform as it stands at the call, so they need no physics step.
 * Enabling and disabling only add the collider to the engine's PhysicsWorld or take it out.
 */
#include "platform/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

Bounds2 BoxCollider2D::bounds() const {
  const Affine2 m = transform().worldMatrix();
  const float hx = size.x / 2, hy = size.y / 2;
  // Starts inside out so the first corner sets both ends; a 2 by 2 box turned 45 degrees ends
  // about 2.83 wide.
  Bounds2 b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (float sx : {-hx, hx})
    for (float sy : {-hy, hy}) {
      const Vec3 p = m.apply(Vec3(offset.x + sx, offset.y + sy));
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
  return b;
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
  const Affine2 m = transform().worldMatrix();
  const float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return false;  // a collapsed box covers no area
  const Vec3 local = m.inverse().apply(Vec3(world));
  // A hair of slack so a point on an edge counts however the matrix rounds.
  const float eps = 1e-5f;
  // The slack is in local units, so it scales with the object.
  return std::fabs(local.x - offset.x) <= std::fabs(size.x) / 2 + eps &&
         std::fabs(local.y - offset.y) <= std::fabs(size.y) / 2 + eps;
}

void BoxCollider2D::onEnable() { PhysicsWorld::enableCollider(*this); }
void BoxCollider2D::onDisable() { PhysicsWorld::disableCollider(*this); }
void BoxCollider2D::onDestroy() { PhysicsWorld::disableCollider(*this); }
// Removal goes by address and does nothing if the collider is already out.
BoxCollider2D::~BoxCollider2D() { PhysicsWorld::forgetEverywhere(*this); }

}  // namespace tamrix
