#pragma once
// ShopCamera: the camera the shop's part of the scene is seen through; enabled only while
// the shop is open, and its picture's texture kept only while it is.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class Camera;
class RawImage;

class ShopCamera : public ComponentOf<ShopCamera, SceneSingleton<ShopCamera>> {
 public:
  Ref<Camera> currentCamera;  // the camera on the same object, taken when created
  // Set: the camera draws into a picture of the widget's own size in screen pixels, made
  // anew when that size changes, so the picture is shown 1:1 instead of scaled every frame.
  Ref<RawImage> sizedTo;

  void awake() override;
  void lateUpdate() override;
  void remap(const CloneMap& map) override;

  void CameraActive(bool activated);
  // Gives the camera a picture of the widget's size now, if it has another.
  void fitPicture();
};

}  // namespace tamrix
