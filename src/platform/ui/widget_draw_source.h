#pragma once
// The draw source for screen widgets, and the walk over the canvases that drawing and hit
// testing share: every enabled graphic under an enabled root canvas, in draw order.
#include <array>
#include <functional>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

namespace tamrix {

class Canvas;
class Scene;
class SceneObject;

struct WidgetEntry {
  Graphic* graphic = nullptr;
  GraphicPlacement placement;
  std::array<Vec2, 4> corners;  // screen pixels: BL, TL, TR, BR
  bool raycast = false;         // raycastTarget and not let through by a CanvasGroup
};

// Graphics of the root canvases `want` accepts, back to front (layer, sorting order, then
// hierarchy order).
std::vector<WidgetEntry> gatherWidgets(Scene& scene, const std::function<bool(const Canvas&)>& want);
// The topmost raycast target on screen at p (canvases drawn into render targets excluded).
SceneObject* topmostWidgetAt(Scene& scene, Vec2 p);

class WidgetDrawSource final : public DrawSource {
 public:
  // Camera canvases with their camera; overlay canvases with the last camera that draws to
  // the screen, so they end up over every camera's picture.
  void collect(Scene& scene, const Camera& camera, Vec2 screenSize, DrawList& out) override;
  // Registers the shared instance (idempotent).
  static void install();
};

}  // namespace tamrix
