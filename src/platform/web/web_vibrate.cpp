#include "platform/web/web_vibrate.h"

#include <emscripten.h>

namespace tamrix {
namespace {

// Browsers refuse (or throw) before the first touch of the page; that is no fault.
EM_JS(void, tamrix_js_vibrate, (int ms), {
  try {
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});

}  // namespace

void webVibrate(int milliseconds) { tamrix_js_vibrate(milliseconds); }

}  // namespace tamrix
