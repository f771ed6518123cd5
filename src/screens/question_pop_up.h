#pragma once
// QuestionPopUp: the game's own drawn question with "Ok" and "Cancel", the same on every
// platform. Cancel is the safe answer: it holds the focus as the popup opens and comes
// first in reading order, it is the popup's cancel button (Esc, a gamepad's back button),
// and a tap beside the panel means it too, so a stray Enter or tap never says Ok. It opens
// at full size at once, so the focus never meets a half-grown panel; once answered, a ring
// that showed goes back to the button it was on. One question at a time; exactly one of
// its two callbacks runs, once, when the player answers.
#include <functional>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Button;
class Text;

class QuestionPopUp : public ComponentOf<QuestionPopUp> {
 public:
  static constexpr const char* kOkLabel = "Ok";
  static constexpr const char* kCancelLabel = "Cancel";

  Ref<Text> titleText;
  Ref<Text> questionText;
  Ref<Button> cancelButton;

  void remap(const CloneMap& map) override;

  // Shows the question; false, and nothing asked, while another question is open.
  bool Ask(const std::string& title, const std::string& question, std::function<void()> onOk,
           std::function<void()> onCancel);
  bool isAsking() const;

  void OnOkButtonClick();
  // Cancel, Esc, the back button and a tap beside the panel.
  void OnCancelButtonClick();

 private:
  void answer(bool ok);

  std::function<void()> onOk_;
  std::function<void()> onCancel_;
  Ref<Button> focusBefore_;
};

}  // namespace tamrix
