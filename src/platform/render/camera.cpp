/*
 * Maps between world units and screen pixels for an orthographic camera, and has the active
 * backend draw a frame into a given target. The conversions share one path: screenSize() picks the
 * surface, viewport() fits the play area into it, and pixelsPerUnit() takes the scale from the
 * viewport's height. The display size is one value shared by all cameras; both render-once calls
 * swap it for the target's size while the backend draws, then put it back.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_texture.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {
Vec2& displaySizeRef() {
  static Vec2 size{Camera::kReferenceWidth, Camera::kReferenceHeight};
  return size;
}

// While a target is drawn, the screen is that target: overlay canvases lay out on it.
class TargetAsScreen {
 public:
  // saved_ is filled before the body overwrites the shared size, so nested uses unwind to the
  // right value.
  explicit TargetAsScreen(const RenderTexture& target) : saved_(displaySizeRef()) {
    displaySizeRef() = {static_cast<float>(target.width), static_cast<float>(target.height)};
  }
  ~TargetAsScreen() { displaySizeRef() = saved_; }
  TargetAsScreen(const TargetAsScreen&) = delete;
  TargetAsScreen& operator=(const TargetAsScreen&) = delete;

 private:
  Vec2 saved_;
};
}  // namespace

Vec2 Camera::displaySize() { return displaySizeRef(); }
void Camera::setDisplaySize(Vec2 size) { displaySizeRef() = size; }

Vec2 Camera::screenSize() const {
  // The target of a running renderOnce() comes before targetTexture, so the layout follows the
  // surface really being drawn.
  if (renderingInto_) return {static_cast<float>(renderingInto_->width), static_cast<float>(renderingInto_->height)};
  if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  return displaySize();
}

RectF Camera::viewport() const {
  const Vec2 s = screenSize();
  if (s.x <= 0 || s.y <= 0) return {};
  if (!fitPlayArea || playArea.x <= 0 || playArea.y <= 0) return {0, 0, s.x, s.y};
  const float aspect = playArea.x / playArea.y;
  float w = s.x, h = s.x / aspect;
  // Full width is tried first, then full height if that is too tall. A 720x1280 play area on a
  // 1080x1080 screen would need h = 1920, so h becomes 1080, w 607.5 and x 236.25.
  if (h > s.y) {
    h = s.y;
    w = s.y * aspect;
  }
  return {(s.x - w) * 0.5f, (s.y - h) * 0.5f, w, h};
}

float Camera::pixelsPerUnit() const {
  // Keeps the division finite for a zero or negative size. With the default 6.4 and a viewport
  // 1280 high, the result is 100.
  const float half = orthographicSize > 0 ? orthographicSize : 1e-6f;
  return viewport().h / (2 * half);
}

Vec2 Camera::worldToScreen(Vec3 world) const {
  const RectF vp = viewport();
  const Vec3 c = transform().position();
  const float ppu = pixelsPerUnit();
  return {vp.x + vp.w * 0.5f + (world.x - c.x) * ppu, vp.y + vp.h * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  const RectF vp = viewport();
  const Vec3 c = transform().position();
  const float ppu = pixelsPerUnit();
  // The scale is 0 when the viewport is empty; the camera's own position is returned instead of
  // dividing by it.
  if (ppu <= 0) return {c.x, c.y, 0};
  return {c.x + (screen.x - vp.x - vp.w * 0.5f) / ppu, c.y - (screen.y - vp.y - vp.h * 0.5f) / ppu, 0};
}

RectF Camera::worldViewport() const {
  const RectF vp = viewport();
  const float ppu = pixelsPerUnit();
  const Vec3 c = transform().position();
  if (ppu <= 0) return {c.x, c.y, 0, 0};
  const float w = vp.w / ppu, h = vp.h / ppu;
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Camera::renderOnce(RenderTexture& target) {
  RenderBackend* backend = activeRenderBackend();
  Scene* scene = sceneObject().scene();
  if (!backend || !scene) return;
  const TargetAsScreen screen(target);
  renderingInto_ = &target;
  backend->renderCameraInto(*scene, *this, target);
  renderingInto_ = nullptr;
}

void Camera::renderScreenOnce(RenderTexture& target) {
  RenderBackend* backend = activeRenderBackend();
  Engine* engine = Engine::currentOrNull();
  if (!backend || !engine) return;
  const TargetAsScreen screen(target);
  backend->renderScreenInto(engine->scene(), target);
}

std::vector<Camera*> Camera::allCameras() {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return {};
  auto cams = engine->scene().findComponents<Camera>();
  std::erase_if(cams, [](Camera* c) { return !c->enabled(); });
  // Stable, so cameras of equal depth keep the order in which the scene listed them.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

Camera* Camera::main() {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return nullptr;
  for (Camera* c : engine->scene().findComponents<Camera>())
    if (c->enabled() && c->isMain) return c;
  return nullptr;
}

}  // namespace tamrix
