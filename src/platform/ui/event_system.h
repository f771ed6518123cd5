#pragma once
// EventSystem: hands touches to widgets. Each frame (at its update, or earlier the first
// time pressTarget() is asked that frame) it reads every finger (multi-touch off or not: that
// switch is for the game's own touch reading): a began touch goes to
// the topmost raycast-target widget under it (overlay canvases above camera canvases,
// higher sorting order above lower, later in the hierarchy above earlier), an ended or
// canceled one finishes that press (pointer-up, and the button click when it applies).
// The first enabled Canvas creates one on a root object "EventSystem" that is kept across
// scene loads; a scene may also add its own. Only the first live one is used.
// The game's own touch reading still sees every touch; it can ask whether a point or a
// finger's press belongs to a widget.
// Keyboard focus: a ring drawn over one of the buttons a tap could press now (reachable:
// interactable, and the topmost widget at its centre is the button). Focus moves in
// reading order or towards a direction and "press" clicks it as a tap would; a press of a
// real finger hides the ring until focus is moved again.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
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

  // --- keyboard focus ---------------------------------------------------------------------
  // Whether a tap at the button's centre would click it now.
  static bool tapReaches(const Button& button);
  // Clicks the button as a tap would: only when tapReaches. True when it clicked.
  static bool pressAsTap(Button& button);
  // Presses the first reachable cancel button in reading order. True when it clicked.
  static bool pressCancel();
  // The reachable buttons of the running scene in reading order (top to bottom, rows of
  // left to right).
  static std::vector<Button*> reachableButtons();

  // The focused button while the ring shows and the button is still reachable, else null.
  Button* focused() const;
  // Next/previous in reading order (wrapping); the first move after the ring was hidden
  // shows it on the button focused before, if still reachable, else on the first/last.
  void focusNext();
  void focusPrevious();
  // The nearest reachable button in that screen direction (x right, y down); none there:
  // the next (right, down) or previous (left, up) in reading order.
  void focusToward(Vec2 direction);
  // Clicks the focused button; with the ring hidden it only shows the ring. True when it
  // clicked.
  bool pressFocused();
  void hideFocus() { focusShown_ = false; }
  // Puts the focus on this button (a question's safe answer as it opens): the ring moves
  // there if it shows, else it shows there at the next key.
  void focus(Button& button);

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
  // Shows the ring on the focused button when it is still reachable; false otherwise.
  bool showKeptFocus();
  void focusStep(int delta);
  Ref<Button> focus_;
  bool focusShown_ = false;
};

}  // namespace tamrix
