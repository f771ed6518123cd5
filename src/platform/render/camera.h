#pragma once
// Camera: orthographic, centred on its object. The play area (playArea's aspect, the
// portrait reference unless a scene arranges itself otherwise; orthographicSize world
// units half-height) is fitted whole into the screen: the viewport is the largest
// rectangle of that aspect, centred, and the rest of the window is letterbox. World and screen-space canvases map through that viewport.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/scene_graph/component.h"

namespace tamrix {

struct RenderTexture;

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;

  float orthographicSize = 6.4f;                     // half the play area's height in world units
  Vec2 playArea{kReferenceWidth, kReferenceHeight};  // only its aspect counts
  Color backgroundColor{0.07f, 0.08f, 0.11f, 1};
  Color letterboxColor{0, 0, 0, 1};
  int depth = 0;                                 // cameras draw in increasing depth
  bool isMain = true;                            // Camera::main() picks the first enabled main camera
  std::shared_ptr<RenderTexture> targetTexture;  // set: draws into it instead of the screen
  // false: draws over what earlier cameras drew (no background, no letterbox).
  bool clearBackground = true;
  // false: the viewport is the whole screen or target, orthographicSize its half-height
  // (a capture camera framing one part of the world, at the target's own shape).
  bool fitPlayArea = true;

  // Screen size in pixels the camera draws to (the window, or its target texture).
  Vec2 screenSize() const;
  RectF viewport() const;
  Vec2 worldToScreen(Vec3 world) const;   // pixels, y down
  Vec3 screenToWorld(Vec2 screen) const;  // z = 0
  float pixelsPerUnit() const;            // screen pixels per world unit
  // Visible world rectangle of the viewport: x, y = bottom-left corner, w, h in units.
  RectF worldViewport() const;

  // Draws one frame of this camera into target now (the scene as it stands); without a
  // drawing backend (null backend) it does nothing. Overlay canvases that this camera
  // draws (it is the last one drawing to the screen) are laid out on the target's size.
  void renderOnce(RenderTexture& target);
  // Draws the whole screen as the next frame would show it (every camera, overlays on top)
  // into target, laid out on the target's size.
  static void renderScreenOnce(RenderTexture& target);

  // Enabled cameras on active objects, in increasing depth (hierarchy order on ties).
  static std::vector<Camera*> allCameras();

  static Camera* main();
  // The screen size of the running backend (window drawable or headless surface).
  static Vec2 displaySize();
  static void setDisplaySize(Vec2 size);

 private:
  const RenderTexture* renderingInto_ = nullptr;  // renderOnce: size of that target
};

}  // namespace tamrix
