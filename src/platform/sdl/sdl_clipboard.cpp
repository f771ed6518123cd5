/*
 * Puts SDL's clipboard behind the Clipboard interface: a failed write is logged and returned as
 * false, a failed read only gives an empty string.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <memory>

#include "platform/log/log.h"
#include "platform/services/clipboard.h"

namespace tamrix {
namespace {

class SdlClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    logLine(std::string("clipboard: ") + SDL_GetError());
    return false;
  }
  std::string text() const override {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // SDL allocated this buffer for the caller, so it is released with SDL's own free, after the
    // copy.
    SDL_free(t);
    return out;
  }
};

}  // namespace

void installSdlClipboard() { setClipboard(std::make_unique<SdlClipboard>()); }

}  // namespace tamrix
