#pragma once
// HeadlessPopup: no display to ask on, so it answers every dialog itself, with a chosen
// button (the first unless told otherwise) or a dismissal, on the next frame. It keeps the
// requests it was shown for screens and tests to read.
#include <string>
#include <vector>

#include "platform/services/native_popup.h"

namespace tamrix {

struct ShownPopup {
  std::string title, message;
  std::vector<std::string> labels;
  int answer;  // the button index it answered with, or NativePopup::kDismiss
};

class HeadlessPopup final : public NativePopup {
 public:
  // A button index; kDismiss, or an index past the last button, dismisses.
  void setAnswer(int buttonIndex) { answer_ = buttonIndex; }
  const std::vector<ShownPopup>& shown() const { return shown_; }

  // The answer a headless dialog gives; shared with providers that fall back to it.
  static void answerLater(PopupRequest request, int answer);

 protected:
  void present(PopupRequest request) override;

 private:
  int answer_ = 0;
  std::vector<ShownPopup> shown_;
};

HeadlessPopup& installHeadlessPopup();

}  // namespace tamrix
