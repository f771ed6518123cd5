// PhysicsWorld: Box2D bodies and fixtures kept in step with scene components.
//
// Sections: pose helpers · records · registry and lifetime · component plumbing ·
// preparing (one step each: type, gravity scale, constraints, mass, pose, attachment,
// shape, mass data) · the fixed step · impulses.
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kShapeEpsilon = 1e-4f;
constexpr float kMinEdge = 0.01f;          // Box2D welds points closer than half a slop
constexpr float kTeleportDistance = 1.0f;  // beyond this a kinematic body jumps instead of moving

// Where a body sits, read from a transform: world position and world rotation (radians).
struct Pose {
  float x = 0, y = 0, angle = 0;
};

Pose poseOf(const Transform& t) {
  const Vec3 p = t.position();
  return {p.x, p.y, t.eulerZ() * kDegToRad};
}

bool samePose(Pose a, Pose b) {
  return std::fabs(a.x - b.x) <= kPoseEpsilon && std::fabs(a.y - b.y) <= kPoseEpsilon &&
         std::fabs(a.angle - b.angle) <= kPoseEpsilon;
}

Affine2 poseInverse(Pose p) {
  const float cs = std::cos(p.angle), sn = std::sin(p.angle);
  Affine2 m;  // rotate by -angle after moving by -position
  m.a = cs;
  m.b = sn;
  m.c = -sn;
  m.d = cs;
  m.tx = -(cs * p.x + sn * p.y);
  m.ty = -(-sn * p.x + cs * p.y);
  return m;
}

using Corners = std::array<b2Vec2, 4>;

// The collider's box corners in the frame of the body pose `frame`.
Corners cornersIn(const BoxCollider2D& c, Pose frame) {
  const Affine2 m = poseInverse(frame) * c.transform().worldMatrix();
  const float hx = c.size.x / 2, hy = c.size.y / 2;
  const Vec2 o = c.offset;
  const Vec2 local[4] = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
  Corners out;
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = m.apply(Vec3(local[i]));
    out[static_cast<std::size_t>(i)] = {p.x, p.y};
  }
  return out;
}

bool sameCorners(const Corners& a, const Corners& b) {
  for (std::size_t i = 0; i < 4; ++i)
    if (std::fabs(a[i].x - b[i].x) > kShapeEpsilon || std::fabs(a[i].y - b[i].y) > kShapeEpsilon) return false;
  return true;
}

bool usableShape(const Corners& k) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b2Distance(k[i], k[(i + 1) % 4]) < kMinEdge) return false;
  return true;
}

b2BodyType typeFor(const Rigidbody2D& rb) { return rb.isKinematic ? b2_kinematicBody : b2_dynamicBody; }

}  // namespace

// ---- records ---------------------------------------------------------------------------

struct BodyRec {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  Pose lastPose;  // where the transform was when the body was last put in step with it
  b2BodyType type = b2_dynamicBody;
  float gravityScale = 1;
  std::uint8_t constraints = FreezeNone;
  float mass = 1;
  bool massDirty = true;
  b2Vec2 preStep{};  // position before the step, for frozen axes
};

struct ColliderRec {
  Rigidbody2D* attached = nullptr;  // nullptr: on a static body of its own
  b2Body* ownBody = nullptr;
  Pose ownPose;
  b2Fixture* fixture = nullptr;
  bool built = false;  // corners/trigger below describe the current state (shape or none)
  Corners corners{};
  bool trigger = false;
};

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::vector<std::unique_ptr<BodyRec>> bodies;  // in the order they were enabled
  std::unordered_map<const Component*, BodyRec*> bodyOf;
  std::unordered_map<const SceneObject*, BodyRec*> bodyOnObject;
  std::unordered_map<const Component*, std::unique_ptr<ColliderRec>> colliderOf;

  BodyRec* nearestBody(const SceneObject& o) const {
    for (const SceneObject* p = &o; p; p = p->parent()) {
      auto it = bodyOnObject.find(p);
      if (it != bodyOnObject.end()) return it->second;
    }
    return nullptr;
  }

  b2Body* syncAttachment(BoxCollider2D& c, ColliderRec& r, BodyRec*& owner, Pose& frame);
  void syncShape(BoxCollider2D& c, ColliderRec& r, b2Body* body, BodyRec* owner, Pose frame);
  void syncMassData(const std::vector<BoxCollider2D*>& colliders);

  void dropShape(ColliderRec& r) {
    if (r.fixture && r.attached) {
      if (BodyRec* b = bodyOf.at(r.attached); b->body) {
        b->body->DestroyFixture(r.fixture);
        b->massDirty = true;
      }
    }
    r.fixture = nullptr;
    r.built = false;
    if (r.ownBody) {
      world.DestroyBody(r.ownBody);
      r.ownBody = nullptr;
    }
  }
};

// ---- lifetime ----------------------------------------------------------------------------
// The engine owns the world: made with the first enabled collider or body, retired at the
// end of a frame in which the last one went.

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::find(const Engine& engine) { return engine.findOwnedModule<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::obtain(Engine& engine) { return engine.obtainOwnedModule<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::of(const Component& c) {
  Scene* s = c.sceneObject().scene();
  return s && s->engine() ? find(*s->engine()) : nullptr;
}

bool PhysicsWorld::idle() const { return colliders_.empty() && impl_->bodies.empty(); }

void PhysicsWorld::maybeRetire() {
  if (idle()) engine_.retireOwnedModule(*this);
}

std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

std::size_t PhysicsWorld::fixtureCount() const {
  std::size_t n = 0;
  for (auto& [c, r] : impl_->colliderOf)
    if (r->fixture) ++n;
  return n;
}

// ---- component plumbing --------------------------------------------------------------------

void PhysicsWorld::enableCollider(BoxCollider2D& c) {
  Scene* s = c.sceneObject().scene();
  if (!s || !s->engine()) return;
  PhysicsWorld& w = obtain(*s->engine());
  if (w.impl_->colliderOf.count(&c)) return;
  w.impl_->colliderOf.emplace(&c, std::make_unique<ColliderRec>());
  w.colliders_.push_back(&c);
}

void PhysicsWorld::enableBody(Rigidbody2D& rb) {
  Scene* s = rb.sceneObject().scene();
  if (!s || !s->engine()) return;
  PhysicsWorld& w = obtain(*s->engine());
  Impl& im = *w.impl_;
  if (im.bodyOf.count(&rb)) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->lastPose = poseOf(rb.transform());
  rec->type = typeFor(rb);
  b2BodyDef def;
  def.type = rec->type;
  def.position = {rec->lastPose.x, rec->lastPose.y};
  def.angle = rec->lastPose.angle;
  def.gravityScale = rec->gravityScale = rb.gravityScale;
  rec->constraints = rb.constraints;
  def.fixedRotation = (rb.constraints & FreezeRotation) != 0;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rec->body = im.world.CreateBody(&def);
  rec->mass = rb.mass;
  im.bodyOf[&rb] = rec.get();
  im.bodyOnObject.try_emplace(&rb.sceneObject(), rec.get());
  im.bodies.push_back(std::move(rec));
}

void PhysicsWorld::disableCollider(BoxCollider2D& c) {
  if (PhysicsWorld* w = of(c)) w->remove(c);
}

void PhysicsWorld::disableBody(Rigidbody2D& rb) {
  if (PhysicsWorld* w = of(rb)) w->remove(rb);
}

void PhysicsWorld::forgetEverywhere(const Component& c) {
  // Destructors run while their engine tears down its scene: it is still the current one.
  if (Engine* e = Engine::currentOrNull())
    if (PhysicsWorld* w = find(*e)) w->remove(c, /*mayRetire=*/false);
}

void PhysicsWorld::remove(const Component& comp, bool mayRetire) {
  Impl& im = *impl_;
  if (auto it = im.colliderOf.find(&comp); it != im.colliderOf.end()) {
    im.dropShape(*it->second);
    im.colliderOf.erase(it);
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &comp));
    if (mayRetire) maybeRetire();
    return;
  }
  auto bit = im.bodyOf.find(&comp);
  if (bit == im.bodyOf.end()) return;
  BodyRec* rec = bit->second;
  // Its fixtures go with the body; their colliders re-attach at the next step.
  for (auto& [c, r] : im.colliderOf) {
    if (r->attached != rec->rb) continue;
    r->fixture = nullptr;
    r->built = false;
    r->attached = nullptr;
  }
  im.world.DestroyBody(rec->body);
  im.bodyOf.erase(bit);
  for (auto it = im.bodyOnObject.begin(); it != im.bodyOnObject.end(); ++it) {
    if (it->second != rec) continue;
    const SceneObject* obj = it->first;
    im.bodyOnObject.erase(it);
    for (auto& other : im.bodies)  // another enabled body on the same object takes over
      if (other.get() != rec && &other->rb->sceneObject() == obj) {
        im.bodyOnObject.emplace(obj, other.get());
        break;
      }
    break;
  }
  im.bodies.erase(std::find_if(im.bodies.begin(), im.bodies.end(), [&](auto& b) { return b.get() == rec; }));
  if (mayRetire) maybeRetire();
}

// ---- preparing -----------------------------------------------------------------------------
// One step per property kept in step with Box2D. Body settings are public fields: they are
// read every time.

namespace {

void syncType(BodyRec& b) {
  const b2BodyType want = typeFor(*b.rb);
  if (want == b.type) return;
  b.body->SetType(want);
  b.type = want;
  b.massDirty = true;
  // A kinematic body may not have caught up with its transform yet.
  const Pose p = poseOf(b.rb->transform());
  b.body->SetTransform({p.x, p.y}, p.angle);
  b.lastPose = p;
}

void syncGravityScale(BodyRec& b) {
  if (b.rb->gravityScale == b.gravityScale) return;
  b.body->SetGravityScale(b.rb->gravityScale);
  b.gravityScale = b.rb->gravityScale;
  b.body->SetAwake(true);
}

void syncConstraints(BodyRec& b) {
  if (b.rb->constraints == b.constraints) return;
  b.body->SetFixedRotation((b.rb->constraints & FreezeRotation) != 0);
  b.constraints = b.rb->constraints;
  b.massDirty = true;
  b.body->SetAwake(true);
}

void syncMass(BodyRec& b) {
  if (b.rb->mass == b.mass) return;
  b.mass = b.rb->mass;
  b.massDirty = true;
}

// A dynamic body moved by the game since the last write-back is put there.
void syncDynamicPose(BodyRec& b) {
  if (b.type != b2_dynamicBody) return;
  const Pose p = poseOf(b.rb->transform());
  if (samePose(p, b.lastPose)) return;
  b.body->SetTransform({p.x, p.y}, p.angle);
  b.body->SetAwake(true);
  b.lastPose = p;
}

}  // namespace

// The collider's body: the nearest body's, or a static one of its own at its transform.
// Gives the body and the pose its box is measured in.
b2Body* PhysicsWorld::Impl::syncAttachment(BoxCollider2D& c, ColliderRec& r, BodyRec*& owner, Pose& frame) {
  owner = nearestBody(c.sceneObject());
  Rigidbody2D* ownerRb = owner ? owner->rb : nullptr;
  if (ownerRb != r.attached) {
    dropShape(r);
    r.attached = ownerRb;
  }
  if (owner) {
    frame = poseOf(ownerRb->transform());
    return owner->body;
  }
  frame = poseOf(c.transform());
  if (!r.ownBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {frame.x, frame.y};
    def.angle = frame.angle;
    r.ownBody = world.CreateBody(&def);
  } else if (!samePose(frame, r.ownPose)) {
    r.ownBody->SetTransform({frame.x, frame.y}, frame.angle);
  }
  r.ownPose = frame;
  return r.ownBody;
}

// The fixture, rebuilt when the box moved in its body's frame or its trigger flag changed.
void PhysicsWorld::Impl::syncShape(BoxCollider2D& c, ColliderRec& r, b2Body* body, BodyRec* owner, Pose frame) {
  const Corners k = cornersIn(c, frame);
  if (r.built && r.trigger == c.isTrigger && sameCorners(k, r.corners)) return;
  if (r.fixture) {
    body->DestroyFixture(r.fixture);
    r.fixture = nullptr;
  }
  r.built = true;
  r.corners = k;
  r.trigger = c.isTrigger;
  if (owner) owner->massDirty = true;
  if (!usableShape(k)) return;  // too thin for Box2D; point queries still see it
  b2PolygonShape shape;
  shape.Set(k.data(), 4);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 0;  // mass comes from Rigidbody2D::mass
  fd.friction = 0.4f;
  fd.isSensor = c.isTrigger;
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  r.fixture = body->CreateFixture(&fd);
}

// The body's mass spread over its boxes by area; without any, over a box of its scale.
void PhysicsWorld::Impl::syncMassData(const std::vector<BoxCollider2D*>& colliders) {
  struct Acc {
    float area = 0, inertia = 0;
    b2Vec2 moment{0, 0};
  };
  std::unordered_map<BodyRec*, Acc> acc;
  for (BoxCollider2D* c : colliders) {
    ColliderRec& r = *colliderOf.at(c);
    if (!r.fixture || !r.attached) continue;
    BodyRec* b = bodyOf.at(r.attached);
    if (!b->massDirty) continue;
    b2MassData md;
    r.fixture->GetShape()->ComputeMass(&md, 1.0f);
    Acc& a = acc[b];
    a.area += md.mass;
    a.inertia += md.I;
    a.moment += md.mass * md.center;
  }
  for (auto& up : bodies) {
    BodyRec& b = *up;
    if (!b.massDirty) continue;
    b.massDirty = false;
    if (b.type != b2_dynamicBody) continue;
    const float m = std::max(b.rb->mass, 1e-4f);
    b2MassData md;
    md.mass = m;
    auto it = acc.find(&b);
    if (it != acc.end() && it->second.area > 0) {
      md.center = (1.0f / it->second.area) * it->second.moment;
      md.I = it->second.inertia * (m / it->second.area);
    } else {
      const Vec3 s = b.rb->transform().lossyScale();
      const float w = std::fabs(s.x), h = std::fabs(s.y);
      md.center = {0, 0};
      md.I = m * (w * w + h * h) / 12.0f;
    }
    b.body->SetMassData(&md);
  }
}

void PhysicsWorld::prepare() {
  Impl& im = *impl_;
  for (auto& up : im.bodies) {
    syncType(*up);
    syncGravityScale(*up);
    syncConstraints(*up);
    syncMass(*up);
    syncDynamicPose(*up);
  }
  // Attachment and shapes, in enable order so Box2D sees the same sequence every run.
  for (BoxCollider2D* c : colliders_) {
    ColliderRec& r = *im.colliderOf.at(c);
    BodyRec* owner = nullptr;
    Pose frame;
    b2Body* body = im.syncAttachment(*c, r, owner, frame);
    im.syncShape(*c, r, body, owner, frame);
  }
  if (std::any_of(im.bodies.begin(), im.bodies.end(), [](const auto& b) { return b->massDirty; }))
    im.syncMassData(colliders_);
}

// ---- the fixed step ------------------------------------------------------------------------

void PhysicsWorld::fixedStep(Engine&, float dt) {
  Impl& im = *impl_;
  prepare();

  for (auto& up : im.bodies) {
    BodyRec& b = *up;
    if (b.type == b2_kinematicBody) {
      // Kinematic bodies move to their transform with a velocity, so they push what they
      // touch; a long jump is a teleport.
      const Pose target = poseOf(b.rb->transform());
      const b2Vec2 at = b.body->GetPosition();
      const b2Vec2 d(target.x - at.x, target.y - at.y);
      const float turn = std::remainder(target.angle - b.body->GetAngle(), 2 * std::numbers::pi_v<float>);
      if (d.Length() > kTeleportDistance) {
        b.body->SetTransform({target.x, target.y}, target.angle);
        b.body->SetLinearVelocity({0, 0});
        b.body->SetAngularVelocity(0);
      } else {
        b.body->SetLinearVelocity((1.0f / dt) * d);
        b.body->SetAngularVelocity(turn / dt);
      }
      b.lastPose = target;
    } else if (b.type == b2_dynamicBody) {
      b.preStep = b.body->GetPosition();
      b2Vec2 v = b.body->GetLinearVelocity();
      if (b.constraints & FreezePositionX) v.x = 0;
      if (b.constraints & FreezePositionY) v.y = 0;
      b.body->SetLinearVelocity(v);
    }
  }

  im.world.Step(dt, 8, 3);

  for (auto& up : im.bodies) {
    BodyRec& b = *up;
    if (b.type == b2_kinematicBody) {
      const Pose& t = b.lastPose;
      const b2Vec2 at = b.body->GetPosition();
      if (std::fabs(at.x - t.x) > kShapeEpsilon || std::fabs(at.y - t.y) > kShapeEpsilon ||
          std::fabs(b.body->GetAngle() - t.angle) > kShapeEpsilon)
        b.body->SetTransform({t.x, t.y}, t.angle);
      continue;
    }
    if (b.type != b2_dynamicBody) continue;
    b2Vec2 p = b.body->GetPosition();
    if (b.constraints & (FreezePositionX | FreezePositionY)) {
      b2Vec2 v = b.body->GetLinearVelocity();
      if (b.constraints & FreezePositionX) p.x = b.preStep.x, v.x = 0;
      if (b.constraints & FreezePositionY) p.y = b.preStep.y, v.y = 0;
      b.body->SetTransform(p, b.body->GetAngle());
      b.body->SetLinearVelocity(v);
    }
    // World to local through the parent; z stays the transform's own.
    Transform& t = b.rb->transform();
    const float z = t.position().z;
    t.setPosition({p.x, p.y, z});
    t.setEulerZ(b.body->GetAngle() * kRadToDeg);
    b.lastPose = poseOf(t);
  }
}

// ---- impulses ------------------------------------------------------------------------------

void PhysicsWorld::applyImpulse(Rigidbody2D& rb, Vec2 impulse) {
  prepare();  // fields set just before (kinematic off, gravity) must hold for this impulse
  auto it = impl_->bodyOf.find(&rb);
  if (it == impl_->bodyOf.end() || it->second->type != b2_dynamicBody) return;
  if (rb.constraints & FreezePositionX) impulse.x = 0;
  if (rb.constraints & FreezePositionY) impulse.y = 0;
  it->second->body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void PhysicsWorld::applyTorqueImpulse(Rigidbody2D& rb, float torque) {
  prepare();
  auto it = impl_->bodyOf.find(&rb);
  if (it == impl_->bodyOf.end() || it->second->type != b2_dynamicBody) return;
  // Degrees in, as angularVelocity() reports: the change is torque / inertia degrees per second.
  it->second->body->ApplyAngularImpulse(torque * kDegToRad, true);
}

Vec2 PhysicsWorld::velocity(const Rigidbody2D& rb) const {
  auto it = impl_->bodyOf.find(&rb);
  if (it == impl_->bodyOf.end()) return {};
  const b2Vec2 v = it->second->body->GetLinearVelocity();
  return {v.x, v.y};
}

float PhysicsWorld::angularVelocity(const Rigidbody2D& rb) const {
  auto it = impl_->bodyOf.find(&rb);
  return it == impl_->bodyOf.end() ? 0.0f : it->second->body->GetAngularVelocity() * kRadToDeg;
}

}  // namespace tamrix
