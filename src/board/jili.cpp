/*
 * Finds its collider and mask among its children when created, sizes itself by the collider, and
 * drives a sprite renderer that may be absent.
 */
#include "board/jili.h"

#include "board/block_sprites.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

void Jili::awake() {
  boxColl = sceneObject().getComponentInChildren<BoxCollider2D>(true);
  mask = sceneObject().getComponentInChildren<SpriteMask>(true);
}

// Lists the class's Refs for the clone map; a new Ref member belongs here too.
void Jili::remap(const CloneMap& map) { map.remap(boxColl, rb, mask, jiliShader); }

// Needs boxColl set; bounds 2 wide give 2.5.
float Jili::GetWidth() const { return boxColl->bounds().size().x * kSizeFactor; }
float Jili::GetHeight() const { return boxColl->bounds().size().y * kSizeFactor; }

void Jili::SetShader(bool value) {
  if (jiliShader) jiliShader->setEnabled(value);
}

void Jili::fillShader() {
  if (jiliShader) jiliShader->sprite = loadBoardSprite(kGreatSpriteName);
}

void Jili::DestroySelf() { destroy(sceneObject()); }

}  // namespace tamrix
