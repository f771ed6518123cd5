/*
 * Forwards impulses and velocity queries to the PhysicsWorld of the body's engine while the
 * component is active, and adds or removes the body there as it is enabled, disabled or destroyed.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/physics/physics_world.h"

namespace tamrix {

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (PhysicsWorld* w = isActiveAndEnabled() ? PhysicsWorld::of(*this) : nullptr) w->applyImpulse(*this, impulse);
}

void Rigidbody2D::addTorqueImpulse(float torque) {
  if (PhysicsWorld* w = isActiveAndEnabled() ? PhysicsWorld::of(*this) : nullptr) w->applyTorqueImpulse(*this, torque);
}

Vec2 Rigidbody2D::velocity() const {
  const PhysicsWorld* w = isActiveAndEnabled() ? PhysicsWorld::of(*this) : nullptr;
  return w ? w->velocity(*this) : Vec2{};
}

float Rigidbody2D::angularVelocity() const {
  const PhysicsWorld* w = isActiveAndEnabled() ? PhysicsWorld::of(*this) : nullptr;
  return w ? w->angularVelocity(*this) : 0.0f;
}

void Rigidbody2D::onEnable() { PhysicsWorld::enableBody(*this); }
void Rigidbody2D::onDisable() { PhysicsWorld::disableBody(*this); }
// After onDisable() the body is no longer registered, so this second removal finds no record and
// changes nothing.
void Rigidbody2D::onDestroy() { PhysicsWorld::disableBody(*this); }
Rigidbody2D::~Rigidbody2D() { PhysicsWorld::forgetEverywhere(*this); }

}  // namespace tamrix
