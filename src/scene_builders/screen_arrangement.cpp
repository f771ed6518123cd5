#include "scene_builders/screen_arrangement.h"

#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/screen_kit.h"
#include "session/play_options.h"

namespace tamrix {

Arrangement arrangementFor(Vec2 screenSize) {
  return screenSize.x > screenSize.y ? Arrangement::sideBySide : Arrangement::stacked;
}

void ScreenArrangement::place(RectTransform& rect, Vec2 sideBySidePosition) {
  place(rect, sideBySidePosition, sideBySidePosition);
}

void ScreenArrangement::place(RectTransform& rect, Vec2 sideBySidePosition, Vec2 leftHandedPosition) {
  placed_.push_back({&rect, rect.anchoredPosition, sideBySidePosition, leftHandedPosition});
}

void ScreenArrangement::frame(Camera& camera, CameraPlacement sideBySide) {
  camera_ = &camera;
  stackedCamera_ = {camera.transform().localPosition(), camera.orthographicSize, camera.playArea};
  sideBySideCamera_ = sideBySide;
}

void ScreenArrangement::start() {
  // Every screen of the scene exists by now; the share sticker's canvas, on a reference of
  // its own, keeps it.
  if (const Scene* scene = sceneObject().scene())
    for (Canvas* c : scene->findComponents<Canvas>(true))
      if (c->referenceResolution == screen_kit::kReference)
        canvases_.push_back({c, c->referenceResolution, c->minFontSize});
  applyTextSize();
  follow();
}

void ScreenArrangement::update() { follow(); }

// Checked again before drawing, so a frame never shows one arrangement on the other's screen.
void ScreenArrangement::lateUpdate() { follow(); }

void ScreenArrangement::arrangeFor(Vec2 screenSize) {
  const Arrangement wanted = arrangementFor(screenSize);
  if (!applied_ || wanted != current_) apply(wanted, PlayOptions::leftHanded());
}

// The player's text size, on every screen's canvas; checked every frame, as the shape is.
void ScreenArrangement::applyTextSize() {
  textScale_ = PlayOptions::textScale();
  for (const CanvasReference& c : canvases_)
    if (c.canvas) c.canvas->textScale = textScale_;
}

void ScreenArrangement::follow() {
  if (PlayOptions::textScale() != textScale_) applyTextSize();
  const Arrangement wanted = arrangementFor(Camera::displaySize());
  const bool leftHanded = PlayOptions::leftHanded();
  if (applied_ && wanted == current_ && leftHanded == leftHanded_) return;
  apply(wanted, leftHanded);
}

void ScreenArrangement::apply(Arrangement a, bool leftHanded) {
  current_ = a;
  leftHanded_ = leftHanded;
  applied_ = true;
  const bool mirror = mirrored();
  const bool side = a == Arrangement::sideBySide;
  for (const CanvasReference& c : canvases_) {
    if (!c.canvas) continue;
    c.canvas->referenceResolution = side ? kSideBySideReference : c.stacked;
    c.canvas->minFontSize = side ? kSideBySideMinFontSize : c.stackedMinFontSize;
  }
  for (const Placed& p : placed_)
    if (p.rect) p.rect->anchoredPosition = mirror ? p.leftHanded : side ? p.sideBySide : p.stacked;
  if (Camera* cam = camera_.get()) {
    const CameraPlacement& c = side ? sideBySideCamera_ : stackedCamera_;
    // The board stands at the world's x = 0: the mirrored framing is the same from the left.
    cam->transform().setLocalPosition(mirror ? Vec3{-c.position.x, c.position.y, c.position.z} : c.position);
    cam->orthographicSize = c.orthographicSize;
    cam->playArea = c.playArea;
  }
  whenArranged.emit(a);
}

}  // namespace tamrix
