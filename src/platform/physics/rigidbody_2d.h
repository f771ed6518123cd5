#pragma once
// Rigidbody2D: a Box2D body for its object. Kinematic bodies follow the transform; dynamic
// bodies write their position and rotation back to it after each fixed step. Fields are
// read at every fixed step and before an impulse, so set them first and then push.
// Mass is spread over the body's box colliders (by area) for its inertia; with no
// collider shape, over a box of the object's scale. Impulses on a kinematic or inactive
// body do nothing. See PhysicsWorld for how bodies meet the scene.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"

namespace tamrix {

enum RigidbodyConstraints : std::uint8_t {
  FreezeNone = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezeAll = 7,
};

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  bool isKinematic = false;
  std::uint8_t constraints = FreezeNone;
  float gravityScale = 1;
  float mass = 1;

  void addImpulse(Vec2 impulse);  // world units x mass per second
  // Angular impulse in degree units: angularVelocity() changes by torque / inertia.
  void addTorqueImpulse(float torque);
  Vec2 velocity() const;
  float angularVelocity() const;  // degrees per second

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~Rigidbody2D() override;
};

}  // namespace tamrix
