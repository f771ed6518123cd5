#include "platform/input/input.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace tamrix {

void InputState::beginFrame() {
  // Touches that ended last frame go; the rest are stationary until an event says otherwise.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  keysDown_.clear();
  padPresses_.clear();
  for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;

  auto find = [&](int id) -> Touch* {
    for (Touch& t : touches_)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  for (const InputEvent& e : queue_) {
    using K = InputEvent::Kind;
    switch (e.kind) {
      case K::FingerDown: {
        Touch* t = find(e.id);
        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) break;
        if (!multiTouch_ && std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) {
              return o.phase != TouchPhase::Ended && o.phase != TouchPhase::Canceled;
            }))
          break;  // with multi-touch off, only the first finger counts
        if (t)
          *t = Touch{e.id, TouchPhase::Began, e.position};
        else
          touches_.push_back({e.id, TouchPhase::Began, e.position});
        break;
      }
      case K::FingerMove:
        if (Touch* t = find(e.id); t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
          t->position = e.position;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case K::FingerUp:
      case K::FingerCancel:
        if (Touch* t = find(e.id); t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
          t->position = e.position;
          t->phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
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
        if (e.id >= 0 && e.id < 3) {
          mouseHeld_[e.id] = false;
          mouseUp_[e.id] = true;
        }
        break;
      case K::KeyDown:
        keysDown_.push_back(e.id);
        break;
      case K::PadDown:
        if (e.id >= 0 && e.id <= static_cast<int>(PadButton::Right)) padPresses_.push_back(static_cast<PadButton>(e.id));
        break;
      case K::PadAdded:
        if (std::find(pads_.begin(), pads_.end(), e.id) == pads_.end()) pads_.push_back(e.id);
        break;
      case K::PadRemoved:
        std::erase(pads_, e.id);
        break;
    }
  }
  queue_.clear();
}

void InputState::cancelAllTouches() {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const InputEvent& e) {
                 return e.kind == InputEvent::Kind::FingerDown || e.kind == InputEvent::Kind::FingerMove;
               }),
               queue_.end());
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) push({InputEvent::Kind::FingerCancel, t.fingerId, t.position});
}

bool InputState::keyDown(int key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool InputState::padButtonDown(PadButton button) const {
  return std::find(padPresses_.begin(), padPresses_.end(), button) != padPresses_.end();
}

InputState& Input::state() { return Engine::current().input(); }
const std::vector<Touch>& Input::touches() { return state().touches(); }
int Input::touchCount() { return static_cast<int>(state().touches().size()); }
const Touch& Input::getTouch(int i) { return state().touches().at(static_cast<std::size_t>(i)); }
bool Input::getMouseButton(int b) { return state().mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return state().mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return state().mouseButtonUp(b); }
Vec2 Input::mousePosition() { return state().mousePosition(); }
bool Input::getKeyDown(int key) { return state().keyDown(key); }
const std::vector<int>& Input::keysDown() { return state().keysDown(); }
bool Input::getPadButtonDown(PadButton b) { return state().padButtonDown(b); }
const std::vector<PadButton>& Input::padPresses() { return state().padPresses(); }
int Input::padCount() { return state().padCount(); }
bool Input::multiTouchEnabled() { return state().multiTouchEnabled(); }
void Input::setMultiTouchEnabled(bool on) { state().setMultiTouchEnabled(on); }

}  // namespace tamrix
