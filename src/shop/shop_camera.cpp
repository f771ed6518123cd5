#include "shop/shop_camera.h"

#include "platform/render/camera.h"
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
  if (Camera* c = currentCamera.get()) c->setEnabled(activated);
}

}  // namespace tamrix
