/*
 * Computes world position, rotation and scale by walking up the parent chain on each call, with no
 * cached matrices, so a changed ancestor shows at once. Setting a world value converts it to a
 * local one through the parents' current state.
 */
#include "platform/scene_graph/transform.h"

#include <cmath>
#include <numbers>

#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

// The right-hand map is applied first, which is why worldMatrix multiplies each parent in from the
// left.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + b * o.c;
  r.b = a * o.b + b * o.d;
  r.c = c * o.a + d * o.c;
  r.d = c * o.b + d * o.d;
  r.tx = a * o.tx + b * o.ty + tx;
  r.ty = c * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2 Affine2::trs(Vec3 position, float degrees, Vec3 scale) {
  // No trigonometry for the common unrotated case, so it stays exact.
  const float rad = degrees * kDegToRad;
  const float cs = degrees == 0 ? 1 : std::cos(rad), sn = degrees == 0 ? 0 : std::sin(rad);
  Affine2 m;
  m.a = cs * scale.x;
  m.b = -sn * scale.y;
  m.c = sn * scale.x;
  m.d = cs * scale.y;
  m.tx = position.x;
  m.ty = position.y;
  m.tz = position.z;
  return m;
}

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  Affine2 r;
  if (det == 0) {
    // A zero scale collapses the map; keep translation so points stay finite.
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  // Scale 2 with tx = 6 gives det = 4 and inv = 0.25, so a = 0.5 and tx = -3; an x of 2 maps to 10
  // and back to 2.
  const float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

SceneObject* Transform::parent() const { return owner_->parent(); }

Affine2 Transform::localMatrix() const { return Affine2::trs(localPosition_, localEulerZ_, localScale_); }

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  for (SceneObject* p = parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  const Affine2 m = worldMatrix();
  return {m.tx, m.ty, m.tz};
}

void Transform::setPosition(Vec3 world) {
  SceneObject* p = parent();
  localPosition_ = p ? p->transform().worldMatrix().inverse().apply(world) : world;
}

// Angles are summed without wrapping, so 350 under a parent at 20 reads 370.
float Transform::eulerZ() const {
  float z = localEulerZ_;
  for (SceneObject* p = parent(); p; p = p->parent()) z += p->transform().localEulerZ_;
  return z;
}

// Shifts the local angle by the missing amount: local 10 under a parent at 30 reads 40, so asking
// for 90 adds 50 and stores 60.
void Transform::setEulerZ(float degrees) { localEulerZ_ += degrees - eulerZ(); }

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (SceneObject* p = parent(); p; p = p->parent()) {
    const Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

}  // namespace tamrix
