/*
 * Builds the popup out of page elements and carries the player's choice back to C++. present()
 * stores the request under a new id and gives the script that id with the texts; the script adds
 * the dialog and returns at once. A button, Escape or a click on the shade calls the exported
 * function at the end, and deliver() takes the request out of the map and posts its answer to
 * ServiceLoop. The id alone links the two sides, so no request pointer crosses into the script.
 */
#include "platform/web/web_popup.h"

#include <emscripten.h>

#include <map>
#include <memory>

#include "platform/services/native_popup.h"
#include "platform/services/service_loop.h"

namespace tamrix {
namespace {

// labels: the button labels joined with '\n' (a label cannot hold a line break anyway).
EM_JS(void, tamrix_js_show_popup, (int id, const char* title, const char* message, const char* labels), {
  var doc = document;
  var shade = doc.createElement("div");
  shade.className = "tamrix-popup";
  shade.setAttribute("role", "dialog");
  shade.style.cssText = "position:fixed;inset:0;display:flex;align-items:center;justify-content:center;" +
                        "background:rgba(0,0,0,0.55);z-index:10;touch-action:none";
  var box = doc.createElement("div");
  box.style.cssText = "max-width:min(86vw,420px);background:#1d2333;color:#eef;border-radius:14px;" +
                      "padding:20px 22px;font:16px/1.4 sans-serif;box-shadow:0 8px 30px rgba(0,0,0,.5)";
  var h = doc.createElement("div");
  h.style.cssText = "font-weight:bold;font-size:18px;margin-bottom:8px";
  h.textContent = UTF8ToString(title);
  var p = doc.createElement("div");
  p.style.cssText = "white-space:pre-wrap;margin-bottom:16px";
  p.textContent = UTF8ToString(message);
  var row = doc.createElement("div");
  row.style.cssText = "display:flex;gap:10px;justify-content:flex-end;flex-wrap:wrap";
  var done = false;
  var close = function(answer) {
    // One dialog answers once; later clicks or keys stop here.
    if (done) return;
    done = true;
    // Needs the same capture flag as addEventListener, or the listener would outlive the dialog.
    doc.removeEventListener("keydown", onKey, true);
    shade.remove();
    Module._tamrix_web_popup_answer(id, answer);
  };
  var onKey = function(e) {
    // The capture phase lets this run before handlers on elements further down; -1 means closed
    // without a button.
    if (e.key === "Escape") { e.preventDefault(); e.stopPropagation(); close(-1); }
  };
  UTF8ToString(labels).split("\n").forEach(function(label, i) {
    var b = doc.createElement("button");
    b.textContent = label;
    b.style.cssText = "font:inherit;padding:8px 16px;border:0;border-radius:9px;cursor:pointer;" +
                      (i === 0 ? "background:#3fa66b;color:#fff" : "background:#3a4257;color:#eef");
    b.addEventListener("click", function(e) { e.stopPropagation(); close(i); });
    row.appendChild(b);
  });
  shade.addEventListener("click", function(e) { if (e.target === shade) close(-1); });
  box.appendChild(h);
  box.appendChild(p);
  box.appendChild(row);
  shade.appendChild(box);
  doc.body.appendChild(shade);
  doc.addEventListener("keydown", onKey, true);
  var first = row.querySelector("button");
  if (first) first.focus();
});

class WebPopup final : public NativePopup {
 public:
  static WebPopup* instance;
  WebPopup() { instance = this; }
  ~WebPopup() override {
    // A replacement may be built before the old object is destroyed; instance then already names
    // the new one and must stay.
    if (instance == this) instance = nullptr;
  }

  void deliver(int id, int choice) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    // The shared pointer keeps the request alive until the posted lambda runs, after its map entry
    // is gone.
    auto request = std::make_shared<PopupRequest>(std::move(it->second));
    open_.erase(it);
    ServiceLoop::post([request, choice] { answer(*request, choice); });
  }

 protected:
  void present(PopupRequest request) override {
    std::string labels;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
      if (i) labels += '\n';
      labels += request.buttons[i].label;
    }
    const int id = nextId_++;
    // Copied before the move below, which leaves the strings of request unspecified.
    const std::string title = request.title, message = request.message;
    open_.emplace(id, std::move(request));
    tamrix_js_show_popup(id, title.c_str(), message.c_str(), labels.c_str());
  }

 private:
  std::map<int, PopupRequest> open_;
  int nextId_ = 1;
};

WebPopup* WebPopup::instance = nullptr;

}  // namespace

void installWebPopup() { setNativePopup(std::make_unique<WebPopup>()); }

}  // namespace tamrix

// C linkage and KEEPALIVE keep the name the script calls; with no instance the answer is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void tamrix_web_popup_answer(int id, int choice) {
  if (tamrix::WebPopup::instance) tamrix::WebPopup::instance->deliver(id, choice);
}
