/*
 * Runs an editing session on text_: begin() saves a copy and turns text input on, update() feeds
 * in what was typed, and confirm() or cancel() closes the session through end(). Both do nothing
 * outside a session, so onDisable() can call cancel() unconditionally. The callbacks run last,
 * when editing() is already false and the shown label is up to date.
 */
#include "platform/ui/text_field.h"

#include "platform/core/utf8.h"
#include "platform/input/input.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace tamrix {
namespace {

bool within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

void TextField::setText(const std::string& text) {
  text_.clear();
  type(text);
  show();
}

void TextField::begin() {
  if (editing_ || !isActiveAndEnabled()) return;
  editing_ = true;
  before_ = text_;
  Input::state().startTextInput(text_);
  show();
}

void TextField::end() {
  editing_ = false;
  Input::state().stopTextInput();
  show();
}

void TextField::confirm() {
  if (!editing_) return;
  end();
  if (onSubmit) onSubmit(text_);
}

void TextField::cancel() {
  if (!editing_) return;
  // Restored before end(), whose show() then puts the old text back on the label.
  text_ = before_;
  end();
  if (onCancel) onCancel();
}

void TextField::type(const std::string& typed) {
  // A backend's broken sequence never reaches the text; the rest is cut at whole letters.
  if (!isValidUtf8(typed)) return;
  // The comparison keeps the unsigned subtraction from wrapping. With maxLetters 20 and 18 letters
  // held, five typed letters add only the first two.
  const std::size_t room = maxLetters > utf8Letters(text_) ? maxLetters - utf8Letters(text_) : 0;
  text_ += utf8Prefix(typed, room);
}

void TextField::update() {
  if (!editing_) return;
  // A tap elsewhere leaves the field as it was.
  if (EventSystem* es = EventSystem::current())
    for (const Touch& t : Input::state().everyFinger())
      if (t.phase == TouchPhase::Began && !within(es->pressTarget(t.fingerId), sceneObject())) {
        cancel();
        return;
      }
  // Typed text goes in before the keys, so Enter in the same update submits it too.
  type(Input::typedText());
  for (const int key : Input::textKeys()) {
    if (key == KeyBackspace) {
      text_ = std::string(utf8DropLast(text_));
    } else if (key == KeyReturn) {
      confirm();
      return;
    } else if (key == KeyEscape || key == KeyBack) {
      cancel();
      return;
    }
  }
  show();
}

void TextField::onDisable() { cancel(); }

void TextField::show() {
  Text* t = textComponent.get();
  if (!t) return;
  const std::string shown = editing_ ? text_ + kCaret : text_.empty() ? placeholder : text_;
  if (t->text != shown) t->text = shown;
}

void TextField::remap(const CloneMap& map) { map.remap(textComponent); }

}  // namespace tamrix
