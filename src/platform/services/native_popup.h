#pragma once
// Native popup: a message dialog with a title, a message and one to three buttons, each
// with its own callback, plus a callback for a dialog dismissed without a button. show()
// returns at once; the answer is delivered on the frame loop in a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tamrix {

struct PopupButton {
  std::string label;
  std::function<void()> onPress;
};

struct PopupRequest {
  std::string title;
  std::string message;
  std::vector<PopupButton> buttons;  // 1 to 3
  std::function<void()> onDismiss;
};

class NativePopup {
 public:
  static constexpr int kDismiss = -1;
  virtual ~NativePopup() = default;
  // A request without buttons or with more than three is refused with one log line.
  void show(PopupRequest request);

 protected:
  virtual void present(PopupRequest request) = 0;
  // Runs the callback of `answer` (a button index or kDismiss).
  static void answer(const PopupRequest& request, int answer);
};

// Installs the provider Services::popup() gives; a HeadlessPopup until then.
void setNativePopup(std::unique_ptr<NativePopup> popup);

}  // namespace tamrix
