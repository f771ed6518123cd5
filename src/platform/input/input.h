#pragma once
// Input: the touches, mouse, keys and game-controller presses of the current frame. The
// backend (or a test) pushes raw events into the queue; at the start of each frame the
// engine folds them into touch phases, so game code and injected tests read input the
// same way.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tamrix {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // screen pixels, y down
};

// A game controller's buttons, named by their place on an Xbox-style pad, whatever the
// make. The left stick arrives as the four directions.
enum class PadButton : std::uint8_t { A, B, X, Y, Start, Up, Down, Left, Right };

struct InputEvent {
  enum class Kind : std::uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    PadDown,
    PadAdded,
    PadRemoved,
    Text  // typed text (UTF-8) while text input is on
  };
  Kind kind;
  // Finger id, mouse button (0 = left), key code, PadButton, or the controller of a
  // PadAdded/PadRemoved.
  int id = 0;
  Vec2 position;          // screen pixels
  std::string text = {};  // Text: what was typed
};

// Key codes for keyDown: printable keys are their lower-case ASCII; these are the others.
// Shift+Tab comes as KeyBackTab; the keypad's Enter as KeyReturn.
enum Key : int {
  KeyBackspace = 8,
  KeyTab = 9,
  KeyReturn = 13,
  KeyEscape = 27,
  KeySpace = 32,
  KeyBack = 1001,
  KeyArrowLeft = 1002,
  KeyArrowRight = 1003,
  KeyArrowUp = 1004,
  KeyArrowDown = 1005,
  KeyBackTab = 1006,
};

// The finger that keyboard and gamepad play moves: a press of a key picks a piece by
// putting this finger down on it, so a held piece goes through the touch path. Backends
// never hand out this id.
constexpr int kCommandFingerId = 1 << 20;

// The one pointer of a single-pointer control (a carousel): the first touch while one is
// down, else the left mouse button. The desktop mouse also arrives as finger 0, so mouse
// and touch read the same.
struct Pointer {
  bool held = false;
  bool pressedThisFrame = false;
  Vec2 position;  // screen pixels, y down
};

class InputState {
 public:
  void push(const InputEvent& e) { queue_.push_back(e); }
  // Folds queued events into this frame's touches; called once at the start of a frame.
  void beginFrame();
  // Ends every touch as canceled (application pause, focus loss).
  void cancelAllTouches();

  // The game's touches: with multi-touch off, only the first finger down is reported.
  const std::vector<Touch>& touches() const { return touches_.touches; }
  // Every finger, whatever the multi-touch switch: widgets take a press from any finger, so
  // a second finger can still hit a button while the first holds a piece.
  const std::vector<Touch>& everyFinger() const { return everyFinger_.touches; }
  bool mouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
  bool mouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
  bool mouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
  Vec2 mousePosition() const { return mouse_; }
  Pointer pointer() const;
  bool keyDown(int key) const;
  // This frame's key presses in the order they came, held-key repeats included.
  const std::vector<int>& keysDown() const { return keysDown_; }
  // Pressed this frame on any controller (a held direction repeats); in order of arrival.
  bool padButtonDown(PadButton button) const;
  const std::vector<PadButton>& padPresses() const { return padPresses_; }
  // Controllers plugged in now, counted from the PadAdded/PadRemoved events.
  int padCount() const { return static_cast<int>(pads_.size()); }
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

  // Text input (a field being edited): the backend shows the platform's keyboard, typed
  // text arrives, and the keys pressed meanwhile go to textKeys() instead of keysDown(),
  // so typing plays nothing.
  // `current` is the text being edited, for a platform that keeps its own copy (a page's
  // input element).
  void startTextInput(const std::string& current = {}) {
    textInput_ = true;
    editedText_ = current;
  }
  void stopTextInput() { textInput_ = false; }
  bool textInputActive() const { return textInput_; }
  const std::string& editedText() const { return editedText_; }
  // This frame's typed text, in order; empty while text input is off.
  const std::string& typedText() const { return typed_; }
  // This frame's key presses while text input is on (Backspace, Return, Escape, arrows…).
  const std::vector<int>& textKeys() const { return textKeys_; }

 private:
  // Touches and the ones lifted in the frame they came down: those show as Began now and
  // end in the next frame (with the phase kept here), so a quick tap is seen whole.
  struct TouchList {
    struct LateEnd {
      int fingerId;
      TouchPhase phase;
    };
    std::vector<Touch> touches;
    std::vector<LateEnd> lateEnds;
    LateEnd* lateEnd(int fingerId);
    void fold(const InputEvent& e, bool onlyFirst);
    void nextFrame();
  };
  std::vector<InputEvent> queue_;
  TouchList touches_;
  TouchList everyFinger_;
  std::vector<int> keysDown_;
  std::vector<int> textKeys_;
  std::string typed_;
  std::string editedText_;
  bool textInput_ = false;
  std::vector<PadButton> padPresses_;
  std::vector<int> pads_;
  Vec2 mouse_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  bool multiTouch_ = true;
};

// Static access to the running engine's input, as game code expects.
class Input {
 public:
  static const std::vector<Touch>& touches();
  static int touchCount();
  static const Touch& getTouch(int i);
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static Vec2 mousePosition();
  static Pointer pointer();
  static bool getKeyDown(int key);
  static const std::vector<int>& keysDown();
  static bool getPadButtonDown(PadButton button);
  static const std::vector<PadButton>& padPresses();
  static int padCount();
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool on);
  static bool textInputActive();
  static const std::string& typedText();
  static const std::vector<int>& textKeys();
  static InputState& state();
};

}  // namespace tamrix
