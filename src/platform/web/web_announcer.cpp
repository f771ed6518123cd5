// Browser build only: the desktop tree compiles this file empty.
#ifdef __EMSCRIPTEN__
#include "platform/web/web_announcer.h"

#include <emscripten.h>

#include <memory>

#include "platform/services/announcer.h"

namespace tamrix {
namespace {

// Each line is a new child of the live region, so lines said in one frame are all read;
// the oldest go, so the region stays small. A page without the region gets one.
EM_JS(void, tamrix_js_announce, (const char* text), {
  var region = document.getElementById("announcer");
  if (!region) {
    region = document.createElement("div");
    region.id = "announcer";
    region.setAttribute("role", "status");
    region.setAttribute("aria-live", "polite");
    region.style.cssText = "position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)";
    document.body.appendChild(region);
  }
  var line = document.createElement("div");
  line.textContent = UTF8ToString(text);
  region.appendChild(line);
  while (region.childNodes.length > 8) region.removeChild(region.firstChild);
});

class WebAnnouncer final : public Announcer {
 protected:
  void speak(const std::string& text) override { tamrix_js_announce(text.c_str()); }
};

}  // namespace

void installWebAnnouncer() { setAnnouncer(std::make_unique<WebAnnouncer>()); }

}  // namespace tamrix
#endif
