#pragma once
// PhysicsWorld: the Box2D world of one engine, stepped in the engine's fixed steps.
//
// Lifetime: made and added to the engine (addModule) when the first collider or body of
// that engine's scene is enabled. When its last collider and body leave, its removal is
// queued with the scene's end-of-frame frees, so it never leaves the module list while the
// engine walks it. The engine's teardown destroys every object, so the world goes with it.
//
// Each fixed step: settings of the components (public fields) are read, transforms drive
// static and kinematic bodies, fixtures whose box changed in body space (size, offset,
// lossyScale, trigger flag, position under the body) are rebuilt, Box2D steps, and dynamic
// bodies write their position and rotation back to their transforms.
//
// Attachment (as in Unity): a collider belongs to the nearest enabled Rigidbody2D on its
// own object or an ancestor; without one it gets a static body of its own at its transform.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/engine_module.h"

namespace tamrix {

class BoxCollider2D;
class Component;
class Rigidbody2D;

class PhysicsWorld final : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);  // made by the engine, see obtain()
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of `engine`, or nullptr while it has no enabled collider or body.
  static PhysicsWorld* find(const Engine& engine);

  void fixedStep(Engine& engine, float dt) override;
  bool idle() const override;

  // Enabled colliders in the order they were enabled.
  const std::vector<BoxCollider2D*>& colliders() const { return colliders_; }
  std::size_t bodyCount() const;     // Box2D bodies, static collider bodies included
  std::size_t fixtureCount() const;  // built collider shapes

  // Component plumbing (called from the components' hooks).
  static void enableCollider(BoxCollider2D& c);
  static void disableCollider(BoxCollider2D& c);
  static void enableBody(Rigidbody2D& rb);
  static void disableBody(Rigidbody2D& rb);
  static void forgetEverywhere(const Component& c);  // destructor safety net
  static PhysicsWorld* of(const Component& c);       // nullptr outside an engine's scene

  void applyImpulse(Rigidbody2D& rb, Vec2 impulse);
  void applyTorqueImpulse(Rigidbody2D& rb, float torque);
  Vec2 velocity(const Rigidbody2D& rb) const;
  float angularVelocity(const Rigidbody2D& rb) const;  // degrees per second

 private:
  struct Impl;
  static PhysicsWorld& obtain(Engine& engine);
  void prepare();  // components' settings, attachment, shapes and mass into Box2D
  void maybeRetire();
  // mayRetire false: from a destructor, where the component's object may already be gone.
  void remove(const Component& c, bool mayRetire = true);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  std::vector<BoxCollider2D*> colliders_;
};

}  // namespace tamrix
