#include "shop/shop_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace tamrix {

void ShopCamera::awake() {
  SceneSingleton::awake();
  currentCamera = sceneObject().getComponent<Camera>();
}

void ShopCamera::remap(const CloneMap& map) { map.remap(currentCamera, sizedTo); }

// Checked before drawing: a window resized while the shop is open gets a new picture size.
void ShopCamera::lateUpdate() {
  if (const Camera* c = currentCamera.get(); c && c->enabled()) fitPicture();
}

void ShopCamera::fitPicture() {
  Camera* c = currentCamera.get();
  RawImage* view = sizedTo.get();
  const RectTransform* rect = view ? view->sceneObject().getComponent<RectTransform>() : nullptr;
  if (!c || !rect) return;
  const RectF r = rect->screenRect();
  const int w = std::max(1, static_cast<int>(std::lround(r.w))), h = std::max(1, static_cast<int>(std::lround(r.h)));
  if (c->targetTexture && c->targetTexture->width == w && c->targetTexture->height == h &&
      view->texture == c->targetTexture->image)
    return;
  c->targetTexture = RenderTexture::create(w, h);
  view->texture = c->targetTexture->image;
}

void ShopCamera::CameraActive(bool activated) {
  Camera* c = currentCamera.get();
  if (!c) return;
  c->setEnabled(activated);
  if (activated) fitPicture();  // the screen may have changed size while the shop was shut
  // The carousel's picture is a full-screen texture, drawn again on the next opening.
  if (!activated && c->targetTexture) c->targetTexture->release();
}

}  // namespace tamrix
