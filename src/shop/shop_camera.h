#pragma once
// ShopCamera: the camera the shop's part of the scene is seen through; enabled only while
// the shop is open, and its picture's texture kept only while it is.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class Camera;

class ShopCamera : public ComponentOf<ShopCamera> {
 public:
  static inline Ref<ShopCamera> instance;
  Ref<Camera> currentCamera;  // the camera on the same object, taken when created

  void awake() override;
  void onDestroy() override;
  void remap(const CloneMap& map) override { map.remap(currentCamera); }

  void CameraActive(bool activated);
};

}  // namespace tamrix
