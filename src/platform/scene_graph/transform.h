#pragma once
// Transform: local position, rotation about z and scale, relative to the parent object.
// World values are derived on demand (hierarchies here are a few levels deep).
#include "platform/core/math.h"

namespace tamrix {

class SceneObject;

// 2D affine map plus a z offset: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
  Affine2 operator*(const Affine2& o) const;
  // Translate, rotate (degrees about z) and scale, applied scale first.
  static Affine2 trs(Vec3 position, float degrees, Vec3 scale);
  Affine2 inverse() const;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& sceneObject() const { return *owner_; }
  SceneObject* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localEulerZ() const { return localEulerZ_; }  // degrees
  void setLocalEulerZ(float degrees) { localEulerZ_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float eulerZ() const;  // world rotation in degrees
  void setEulerZ(float degrees);
  Vec3 lossyScale() const;

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vec3 transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().apply(world); }

  void copyLocalsFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localEulerZ_ = o.localEulerZ_;
    localScale_ = o.localScale_;
  }

 private:
  SceneObject* owner_;
  Vec3 localPosition_{};
  float localEulerZ_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace tamrix
