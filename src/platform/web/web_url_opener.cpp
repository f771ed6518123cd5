#include "platform/web/web_url_opener.h"

#include <emscripten.h>

#include <memory>

#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/services/url_opener.h"

namespace tamrix {
namespace {

// noopener: the new page gets no handle back to the game's window. With it, browsers
// return null even on success, so only a throw counts as a failure.
EM_JS(int, tamrix_js_open_url, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (e) {
    return 0;
  }
});

class WebUrlOpener final : public UrlOpener {
 public:
  void launch(const std::string& url, std::function<void()> failed) override {
    if (tamrix_js_open_url(url.c_str())) return;
    logLine("cannot open the address: " + url);
    if (failed) ServiceLoop::post(std::move(failed));
  }
};

}  // namespace

void installWebUrlOpener() { setUrlOpener(std::make_unique<WebUrlOpener>()); }

}  // namespace tamrix
