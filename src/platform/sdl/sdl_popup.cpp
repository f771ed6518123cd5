/*
 * Shows popup requests as modal SDL message boxes, or passes them to HeadlessPopup when nothing
 * could be seen. present only queues the box on the service loop; the queued function builds it,
 * waits for the player and passes the chosen index to answer.
 */
#include "platform/sdl/sdl_popup.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/headless_popup.h"
#include "platform/services/native_popup.h"
#include "platform/services/service_loop.h"

namespace tamrix {
namespace {

bool haveDisplay() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // These two drivers initialise like real ones but show nothing, so a modal box would have nobody
  // to close it.
  if (!driver || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen")) return false;
  return SDL_GetNumVideoDisplays() > 0;
}

class SdlPopup final : public NativePopup {
 protected:
  void present(PopupRequest request) override {
    if (!haveDisplay()) {
      HeadlessPopup::answerLater(std::move(request), 0);
      return;
    }
    // The request moves into the closure because present returns before the box is built, and the
    // box's text pointers borrow from its strings.
    ServiceLoop::post([request = std::move(request)] {
      std::vector<SDL_MessageBoxButtonData> buttons;
      for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        b.flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // The id is the button's index, so SDL's result can go straight to answer.
        b.buttonid = static_cast<int>(i);
        b.text = request.buttons[i].label.c_str();
        buttons.push_back(b);
      }
      // No escape button: Escape or closing the box counts as a dismissal.
      SDL_MessageBoxData data{};
      data.flags = SDL_MESSAGEBOX_INFORMATION;
      // Null when none of our windows has the focus; the box then simply has no parent.
      data.window = SDL_GetKeyboardFocus();
      data.title = request.title.c_str();
      data.message = request.message.c_str();
      data.numbuttons = static_cast<int>(buttons.size());
      data.buttons = buttons.data();
      int chosen = kDismiss;
      if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        logLine(std::string("cannot show the popup, answering with its first button: ") + SDL_GetError());
        chosen = 0;
      }
      answer(request, chosen);
    });
  }
};

}  // namespace

void installSdlPopup() { setNativePopup(std::make_unique<SdlPopup>()); }

}  // namespace tamrix
