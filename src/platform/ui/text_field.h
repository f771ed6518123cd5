#pragma once
// TextField: one line of text the player types. begin() (a tap on the field, or the focus
// ring's press: the scene wires its button) starts editing: text input goes on, so the
// platform's keyboard shows (a phone's) and the keys pressed go to the field instead of the
// game's key commands. Typed text is appended up to maxLetters letters (whole UTF-8
// letters; text that is not valid UTF-8 is dropped), Backspace removes the last letter,
// Enter confirms (onSubmit with the text), Esc cancels (the text from before editing comes
// back, onCancel), and so does a tap anywhere but on the field, or the field going away.
// The shown Text carries a caret while editing and the placeholder while the text is empty.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Text;

class TextField : public ComponentOf<TextField> {
 public:
  static constexpr const char* kCaret = "|";

  Ref<Text> textComponent;  // where the text is shown
  std::string placeholder;  // shown while the text is empty and not being edited
  std::size_t maxLetters = 20;
  std::function<void(const std::string& text)> onSubmit;
  std::function<void()> onCancel;

  const std::string& text() const { return text_; }
  // Sets the text (bounded as typing is) without editing.
  void setText(const std::string& text);
  bool editing() const { return editing_; }
  void begin();
  void confirm();
  void cancel();

  void start() override { show(); }
  void update() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;

 private:
  void type(const std::string& typed);
  void end();
  void show();
  std::string text_;
  std::string before_;  // the text when editing began, back on cancel
  bool editing_ = false;
};

}  // namespace tamrix
