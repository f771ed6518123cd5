/*
 * Turns PNG bytes into a browser download: sharePng() numbers the name, the script clicks a link
 * to a Blob, and its 1 or 0 decides the log line and the ShareResult.
 */
#include "platform/web/web_share_target.h"

#include <emscripten.h>

#include <memory>

#include "platform/log/log.h"
#include "platform/services/share_target.h"

namespace tamrix {
namespace {

// A Blob behind a temporary link that is clicked once; the page stays where it is.
EM_JS(int, tamrix_js_download, (const char* name, const unsigned char* bytes, int size), {
  try {
    // slice copies the bytes out of the wasm heap, so the caller's vector may go once this
    // returns.
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : "image/png"});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Revoked late, to give the browser time to read the Blob.
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    return 1;
  } catch (e) {
    return 0;
  }
});

class WebShareTarget final : public ShareTarget {
 public:
  ShareResult sharePng(const std::string& baseName, const std::vector<std::uint8_t>& png) override {
    // The count rises on failed tries too, so a number is not used twice.
    const std::string name = baseName + "-" + std::to_string(++count_) + ".png";
    if (png.empty() || !tamrix_js_download(name.c_str(), png.data(), static_cast<int>(png.size()))) {
      logLine("share: cannot offer the download " + name);
      return {false, "Could not save the picture"};
    }
    logLine("share: offered the download " + name);
    return {true, "Downloaded " + name};
  }

 private:
  int count_ = 0;
};

}  // namespace

void installWebShareTarget() { setShareTarget(std::make_unique<WebShareTarget>()); }

}  // namespace tamrix
