/*
 * Turns queued raw events into the input state of one frame. beginFrame ages both touch lists and
 * clears the per-frame lists and flags, then replays the queue in arrival order and empties it, so
 * an event pushed later shows in the next frame. Finger events fold into two lists, one of which
 * may leave out extra fingers. Held mouse buttons, the mouse position and the connected pads carry
 * over between frames. The static functions at the end forward to the current engine's state.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace tamrix {

namespace {

bool live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

InputState::TouchList::LateEnd* InputState::TouchList::lateEnd(int fingerId) {
  for (LateEnd& l : lateEnds)
    if (l.fingerId == fingerId) return &l;
  return nullptr;
}

// Folds one finger event into the list; with onlyFirst, a finger that comes down while
// another is held is left out, and so are its later events.
void InputState::TouchList::fold(const InputEvent& e, bool onlyFirst) {
  using K = InputEvent::Kind;
  Touch* t = nullptr;
  for (Touch& o : touches)
    if (o.fingerId == e.id) t = &o;
  switch (e.kind) {
    case K::FingerDown:
      // Down, up and down again within one frame: the first tap's end is folded away.
      if (t && lateEnd(e.id)) {
        // The touch stays Began and is held again: down, up, down in one frame reads as a single
        // press at the newest position.
        std::erase_if(lateEnds, [&](const LateEnd& l) { return l.fingerId == e.id; });
        t->position = e.position;
        break;
      }
      if (t && live(*t)) break;
      // A finger tapped and lifted within this frame is still Began, hence live, and keeps a
      // second finger out until the next frame.
      if (onlyFirst && std::any_of(touches.begin(), touches.end(), live)) break;
      // An entry found here ended earlier in this frame; reusing it keeps at most one entry per
      // finger id.
      if (t)
        *t = Touch{e.id, TouchPhase::Began, e.position};
      else
        touches.push_back({e.id, TouchPhase::Began, e.position});
      break;
    case K::FingerMove:
      if (t && live(*t)) {
        t->position = e.position;
        // Began outlasts a move in the same frame, otherwise a press that slides at once would
        // never be seen as a press.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
      break;
    case K::FingerUp:
    case K::FingerCancel:
      if (t && live(*t) && !lateEnd(e.id)) {
        t->position = e.position;
        const TouchPhase end = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        if (t->phase == TouchPhase::Began)
          lateEnds.push_back({e.id, end});
        else
          t->phase = end;
      }
      break;
    default:
      break;
  }
}

void InputState::TouchList::nextFrame() {
  // Touches that ended last frame go; the rest are stationary until an event says otherwise.
  std::erase_if(touches, [](const Touch& t) { return !live(t); });
  // Late ends are applied after the erase; the other way round, a quick tap's end would be removed
  // unread. Such a tap is Began in frame 1, Ended in frame 2 and gone in frame 3.
  for (Touch& t : touches) {
    const LateEnd* l = lateEnd(t.fingerId);
    t.phase = l ? l->phase : TouchPhase::Stationary;
  }
  lateEnds.clear();
}

void InputState::beginFrame() {
  touches_.nextFrame();
  everyFinger_.nextFrame();
  keysDown_.clear();
  textKeys_.clear();
  typed_.clear();
  padPresses_.clear();
  for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;

  for (const InputEvent& e : queue_) {
    using K = InputEvent::Kind;
    switch (e.kind) {
      case K::FingerDown:
      case K::FingerMove:
      case K::FingerUp:
      case K::FingerCancel:
        // The switch filters only new fingers: turning multi-touch off while two are down keeps
        // both until they lift.
        touches_.fold(e, !multiTouch_);
        everyFinger_.fold(e, false);
        break;
      case K::MouseMove:
        mouse_ = e.position;
        break;
      case K::MouseDown:
        mouse_ = e.position;
        if (e.id >= 0 && e.id < 3) {
          mouseHeld_[e.id] = true;
          mouseDown_[e.id] = true;
        }
        break;
      case K::MouseUp:
        mouse_ = e.position;
        // A click within one frame sets both the down and up flags and leaves the button not held.
        // Ids outside 0 to 2 only move the mouse position.
        if (e.id >= 0 && e.id < 3) {
          mouseHeld_[e.id] = false;
          mouseUp_[e.id] = true;
        }
        break;
      case K::KeyDown:
        (textInput_ ? textKeys_ : keysDown_).push_back(e.id);
        break;
      case K::Text:
        if (textInput_) typed_ += e.text;
        break;
      case K::PadDown:
        // Right is the last enumerator, so the range check must come before the cast.
        if (e.id >= 0 && e.id <= static_cast<int>(PadButton::Right))
          padPresses_.push_back(static_cast<PadButton>(e.id));
        break;
      case K::PadAdded:
        // A pad announced twice still counts once.
        if (std::find(pads_.begin(), pads_.end(), e.id) == pads_.end()) pads_.push_back(e.id);
        break;
      case K::PadRemoved:
        std::erase(pads_, e.id);
        break;
    }
  }
  queue_.clear();
}

// Takes effect at the next beginFrame, since the cancels are queued. Pending downs and moves are
// dropped so that no touch starts after the cancel; pending ups stay and win over it. The full
// finger list is used because the other may lack some fingers.
void InputState::cancelAllTouches() {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [](const InputEvent& e) {
                                return e.kind == InputEvent::Kind::FingerDown || e.kind == InputEvent::Kind::FingerMove;
                              }),
               queue_.end());
  for (const Touch& t : everyFinger_.touches)
    if (live(t)) push({InputEvent::Kind::FingerCancel, t.fingerId, t.position});
}

Pointer InputState::pointer() const {
  for (const Touch& t : touches_.touches)
    if (live(t)) return {true, t.phase == TouchPhase::Began, t.position};
  // A mouse click within one frame gives pressedThisFrame without held, while a touch tapped that
  // fast gives both.
  return {mouseHeld_[0], mouseDown_[0], mouse_};
}

bool InputState::keyDown(int key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool InputState::padButtonDown(PadButton button) const {
  return std::find(padPresses_.begin(), padPresses_.end(), button) != padPresses_.end();
}

bool Input::textInputActive() { return state().textInputActive(); }
const std::string& Input::typedText() { return state().typedText(); }
const std::vector<int>& Input::textKeys() { return state().textKeys(); }
InputState& Input::state() { return Engine::current().input(); }
// The references returned here and below show per-frame lists that the next beginFrame changes;
// copy what must last longer.
const std::vector<Touch>& Input::touches() { return state().touches(); }
int Input::touchCount() { return static_cast<int>(state().touches().size()); }
// An index out of range throws; a negative one becomes a huge unsigned value and throws too.
const Touch& Input::getTouch(int i) { return state().touches().at(static_cast<std::size_t>(i)); }
bool Input::getMouseButton(int b) { return state().mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return state().mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return state().mouseButtonUp(b); }
Vec2 Input::mousePosition() { return state().mousePosition(); }
Pointer Input::pointer() { return state().pointer(); }
bool Input::getKeyDown(int key) { return state().keyDown(key); }
const std::vector<int>& Input::keysDown() { return state().keysDown(); }
bool Input::getPadButtonDown(PadButton b) { return state().padButtonDown(b); }
const std::vector<PadButton>& Input::padPresses() { return state().padPresses(); }
int Input::padCount() { return state().padCount(); }
bool Input::multiTouchEnabled() { return state().multiTouchEnabled(); }
void Input::setMultiTouchEnabled(bool on) { state().setMultiTouchEnabled(on); }

}  // namespace tamrix
