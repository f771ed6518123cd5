#pragma once
// Jili: the encouragement graphic. Authored; the clearing sequence does not show it.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class BoxCollider2D;
class Rigidbody2D;
class SpriteMask;
class SpriteRenderer;

class Jili : public ComponentOf<Jili> {
 public:
  static constexpr float kSizeFactor = 1.25f;

  Ref<BoxCollider2D> boxColl;  // found when created
  Ref<Rigidbody2D> rb;         // authored
  Ref<SpriteMask> mask;        // found when created
  Ref<SpriteRenderer> jiliShader;
  Vec3 spawnPosition{};  // authored

  void awake() override;
  void remap(const CloneMap& map) override;

  float GetWidth() const;
  float GetHeight() const;
  void SetShader(bool value);
  void fillShader();  // sprite "great"
  void DestroySelf();
};

}  // namespace tamrix
