#include "platform/web/web_text_input.h"

#include "platform/input/input.h"

#include <emscripten.h>

#include <cstdlib>

namespace tamrix {
namespace {

// The element is made on first use. Its value mirrors the field: each change is sent as
// the letters removed (Backspace) and the letters added, so a phone's keyboard that edits
// a word in place (suggestions, composition) shows at once. Keys typed into it stay away
// from SDL's own keyboard handling, which would see them a second time.
EM_JS(void, tamrix_js_text_input, (int on, const char* current), {
  var t = Module.tamrixText;
  if (!t) {
    var el = document.createElement("input");
    el.type = "text";
    el.autocomplete = "off";
    el.setAttribute("autocapitalize", "off");
    el.spellcheck = false;
    el.setAttribute("aria-label", "Text entry");
    el.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;font-size:16px";
    t = Module.tamrixText = {el : el, sent : "", queue : ""};
    var sync = function() {
      var was = Array.from(t.sent), now = Array.from(el.value), i = 0;
      while (i < was.length && i < now.length && was[i] === now[i]) i++;
      var added = now.slice(i).filter(function(c) {
        var k = c.charCodeAt(0);
        return k >= 32 && k != 127;
      });
      t.queue += String.fromCharCode(8).repeat(was.length - i) + added.join("");
      t.sent = el.value;
    };
    el.addEventListener("input", sync);
    el.addEventListener("keydown", function(e) {
      e.stopPropagation();
      if (e.key === "Enter" || e.key === "Escape") {
        e.preventDefault();
        t.queue += String.fromCharCode(e.key === "Enter" ? 13 : 27);
      }
    });
    el.addEventListener("keyup", function(e) { e.stopPropagation(); });
    el.addEventListener("keypress", function(e) { e.stopPropagation(); });
    document.body.appendChild(el);
  }
  if (on) {
    t.el.value = t.sent = UTF8ToString(current);
    t.queue = "";
    t.el.focus({preventScroll : true});
  } else if (document.activeElement === t.el) {
    t.el.blur();
    var canvas = document.getElementById("canvas");
    if (canvas) canvas.focus({preventScroll : true});
  }
});

EM_JS(char*, tamrix_js_take_typed, (), {
  var t = Module.tamrixText;
  if (!t || !t.queue) return 0;
  var s = t.queue;
  t.queue = "";
  return stringToNewUTF8(s);
});

}  // namespace

void webTextInput(bool on, const std::string& current) { tamrix_js_text_input(on ? 1 : 0, current.c_str()); }

void webPollText(InputState& input) {
  char* typed = tamrix_js_take_typed();
  if (!typed) return;
  std::string text;
  const auto flush = [&] {
    if (!text.empty()) input.push({InputEvent::Kind::Text, 0, {}, text});
    text.clear();
  };
  for (const char* p = typed; *p; ++p) {
    const int key = *p == '\b' ? KeyBackspace : *p == '\r' ? KeyReturn : *p == '\x1b' ? KeyEscape : 0;
    if (!key) {
      text += *p;
      continue;
    }
    flush();
    input.push({InputEvent::Kind::KeyDown, key, {}});
  }
  flush();
  std::free(typed);
}

}  // namespace tamrix
