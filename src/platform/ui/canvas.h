#pragma once
// Canvas: the root of a tree of screen widgets. Its scaler maps a reference layout
// (720 x 1280 units, y up, origin at the bottom-left) onto the letterboxed viewport, so a
// layout authored at the reference size fills the viewport at any window size.
// Overlay canvases draw after everything else, by sorting order; camera canvases draw in
// the world layer at their sorting order, between sprites.
// Adding a Canvas to a scene also makes sure an EventSystem exists (see event_system.h).
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/scene_graph/ref.h"
#include "platform/ui/ui_element.h"

namespace tamrix {

class Camera;
class Scene;

enum class CanvasRenderMode { Overlay, ScreenSpaceCamera };

class Canvas : public ComponentOf<Canvas, UiElement> {
 public:
  UiKind uiKind() const override { return UiKind::Canvas; }
  CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
  Ref<Camera> worldCamera;  // ScreenSpaceCamera only; empty: behaves as an overlay
  int sortingOrder = 0;
  // A canvas nested in another one draws with the parent's order unless this is set.
  bool overrideSorting = false;
  Vec2 referenceResolution{720, 1280};
  // Texts under this canvas draw at least this size (canvas units): a layout for a
  // screen of another shape keeps its small captions readable without rewriting each.
  int minFontSize = 0;
  // Texts under this canvas grow by this factor (the player's text size), each as far as
  // its rectangle holds it, never below its own size.
  float textScale = 1;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;

  // The outermost enabled canvas above (or at) this one: it owns mode, camera and scaler.
  Canvas& rootCanvas();
  const Canvas& rootCanvas() const;
  bool isRootCanvas() const;
  // The camera a ScreenSpaceCamera canvas draws with, or nullptr when it acts as overlay.
  Camera* targetCamera() const;
  bool isOverlay() const { return targetCamera() == nullptr; }
  // The sorting order its widgets draw with (the parent's unless overrideSorting).
  int effectiveSortingOrder() const;
  DrawLayer layer() const;

  // Screen pixels the canvas covers (the letterboxed viewport), pixels per canvas unit,
  // and its size in canvas units (the reference size when the aspect matches).
  RectF pixelRect() const;
  float scaleFactor() const;
  Vec2 size() const;
  Vec2 canvasToScreen(Vec2 canvasPoint) const;
  Vec2 screenToCanvas(Vec2 screen) const;

  // The largest rectangle of the reference aspect centred in a screen of this size.
  // Enabled canvases on active objects of this scene, in hierarchy order.
  static std::vector<Canvas*> active(const Scene& scene);

  static RectF letterbox(Vec2 screenSize, Vec2 reference = {720, 1280});
};

}  // namespace tamrix
