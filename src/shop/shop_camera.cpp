#include "shop/shop_camera.h"

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene/scene_object.h"

namespace tamrix {

void ShopCamera::awake() {
  instance = this;
  currentCamera = sceneObject().getComponent<Camera>();
}

void ShopCamera::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void ShopCamera::CameraActive(bool activated) {
  Camera* c = currentCamera.get();
  if (!c) return;
  c->setEnabled(activated);
  // The carousel's picture is a full-screen texture, drawn again on the next opening.
  if (!activated && c->targetTexture) c->targetTexture->release();
}

}  // namespace tamrix
