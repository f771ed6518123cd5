#pragma once
// ScreenArrangement: a scene laid out two ways. Stacked is the portrait layout as the
// scene was built; side by side is the one for a window wider than tall (desktop, a tablet
// turned, a browser tab), where the canvases switch to a landscape reference, chosen
// widgets move, and the camera frames the world the other way. The switch happens as soon
// as the screen's shape changes, also in the middle of a game. For a left-handed player
// (PlayOptions) side by side is mirrored: the camera frames the board from the other side,
// so the offer stands left of it, and widgets over the board take their mirrored places.
// The player's text size is applied here too, to the same canvases.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/signal.h"

namespace tamrix {

class Camera;
class Canvas;
class RectTransform;

enum class Arrangement { stacked, sideBySide };

// Side by side exactly when the screen is wider than tall; a square screen stays stacked.
Arrangement arrangementFor(Vec2 screenSize);

// The canvases' reference side by side: 1600 x 900, so a canvas scales by the screen's
// height; 900 units hold the ad banner's strip under a 720-unit window. Texts are at least
// 28 units there: 14 pixels tall at 800 x 450.
inline constexpr Vec2 kSideBySideReference{1600, 900};
inline constexpr int kSideBySideMinFontSize = 28;

struct CameraPlacement {
  Vec3 position;
  float orthographicSize = 0;
  Vec2 playArea;
};

class ScreenArrangement : public ComponentOf<ScreenArrangement> {
 public:
  // Side-by-side placements, each recorded beside the widget's placement as built.
  void place(RectTransform& rect, Vec2 sideBySidePosition);
  // The same, with another place for the left-handed side by side.
  void place(RectTransform& rect, Vec2 sideBySidePosition, Vec2 leftHandedPosition);
  // The camera's placement side by side; stacked, it keeps the one it was built with.
  void frame(Camera& camera, CameraPlacement sideBySide);
  // Emitted after every switch (and once before the first frame), for what moves in the
  // world or changes shape: the offer, a piece in the finger, the tutorial's hand, the
  // shop's carousel. Connected with the object that moves as its owner where there is one.
  Signal<Arrangement> whenArranged;

  Arrangement current() const { return current_; }
  // Side by side for a left-handed player: the world's side-by-side places are mirrored.
  bool mirrored() const { return current_ == Arrangement::sideBySide && leftHanded_; }
  // Lays the scene out for a screen of this size now (a picture of another shape); the
  // next frame follows the real screen again.
  void arrangeFor(Vec2 screenSize);

  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  struct Placed {
    Ref<RectTransform> rect;
    Vec2 stacked, sideBySide, leftHanded;
  };
  struct CanvasReference {
    Ref<Canvas> canvas;
    Vec2 stacked;
    int stackedMinFontSize;
  };
  void follow();
  void apply(Arrangement a, bool leftHanded);
  void applyTextSize();

  std::vector<Placed> placed_;
  std::vector<CanvasReference> canvases_;
  Ref<Camera> camera_;
  CameraPlacement stackedCamera_, sideBySideCamera_;
  Arrangement current_ = Arrangement::stacked;
  bool leftHanded_ = false;
  float textScale_ = 1;
  bool applied_ = false;
};

}  // namespace tamrix
