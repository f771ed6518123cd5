#pragma once
// EventSystem: hands touches to widgets. Each frame (at its update, or earlier the first
// time pressTarget() is asked that frame) it reads Input::touches(): a began touch goes to
// the topmost raycast-target widget under it (overlay canvases above camera canvases,
// higher sorting order above lower, later in the hierarchy above earlier), an ended or
// canceled one finishes that press (pointer-up, and the button click when it applies).
// The first enabled Canvas creates one on a root object "EventSystem" that is kept across
// scene loads; a scene may also add its own. Only the first live one is used.
// The game's own touch reading still sees every touch; it can ask whether a point or a
// finger's press belongs to a widget.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"

namespace tamrix {

class Scene;
class SceneObject;
class Button;

class EventSystem : public ComponentOf<EventSystem> {
 public:
  // The EventSystem in use, or nullptr.
  static EventSystem* current();
  // The one in use in this scene, creating it when there is none.
  static EventSystem& ensure(Scene& scene);

  // Pure queries against the widgets as they are now (running engine's scene).
  static SceneObject* widgetAt(Vec2 screen);
  static bool isPointerOverWidget(Vec2 screen) { return widgetAt(screen) != nullptr; }

  // The widget object that took this finger's current press (kept through the frame of its
  // release), or nullptr when the press hit no widget or the finger is unknown.
  SceneObject* pressTarget(int fingerId);
  bool pressTaken(int fingerId) { return pressTarget(fingerId) != nullptr; }
  // Whether this button is held down by a finger that is still over it.
  bool isPressing(const Button& button) const;

  void awake() override;
  void onDestroy() override;
  void update() override;
  // Processes this frame's touches once (later calls in the same frame do nothing).
  void processFrame();

 private:
  struct Pointer {
    int fingerId = 0;
    Vec2 pressPosition;
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> handlerObject;  // receives pointer-down and pointer-up
    Ref<Button> clickButton;         // the button the press resolved to
    bool overButton = false;         // still over clickButton (pressed look)
    bool released = false;           // released this frame; dropped next frame
  };
  Pointer* find(int fingerId);
  std::vector<Pointer> pointers_;
  std::uint64_t processedFrame_ = ~std::uint64_t{0};
};

}  // namespace tamrix
