/*
 * Copies text through the page's asynchronous clipboard call and keeps its own copy for reading
 * back. text() therefore returns what was last passed to setText(), not what another program has
 * put on the system clipboard.
 */
#include "platform/web/web_clipboard.h"

#include <emscripten.h>

#include <memory>

#include "platform/log/log.h"
#include "platform/services/clipboard.h"

namespace tamrix {
namespace {

// The write finishes later; a refusal (no permission, no focus) is logged by the page.
EM_JS(int, tamrix_js_copy_text, (const char* text), {
  try {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.log("clipboard: " + e); });
    // Means only that the write was started; its outcome is not known yet.
    return 1;
  } catch (e) {
    return 0;
  }
});

class WebClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    // Stored before the attempt, so text() returns it even when setText() reports false.
    text_ = text;
    if (tamrix_js_copy_text(text.c_str())) return true;
    logLine("clipboard: the page offers no clipboard");
    return false;
  }
  std::string text() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace

void installWebClipboard() { setClipboard(std::make_unique<WebClipboard>()); }

}  // namespace tamrix
