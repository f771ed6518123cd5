/*
 * Keeps a folder in step with IndexedDB through two script calls. Mounting reads the stored files
 * in and then runs the ready callback, which waits in a function-level static meanwhile. Commits
 * copy the other way, one at a time.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <utility>

namespace tamrix {
namespace {

std::function<void()>& readyCallback() {
  static std::function<void()> f;
  return f;
}

// Module.tamrixStorage: `requested` counts commits, `done` is the count the last finished
// copy covered; the two are equal once IndexedDB holds the latest write.
EM_JS(void, tamrix_js_mount, (const char* dir), {
  var path = UTF8ToString(dir);
  Module.tamrixStorage = {requested: 0, done: 0, busy: false, again: false, failed: 0};
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("tamrix: no stored data (" + e + ")");
    // Ready runs here too, so startup goes on without storage.
    Module._tamrix_web_storage_ready();
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) console.warn("tamrix: stored data could not be read (" + err + ")");
    Module._tamrix_web_storage_ready();
  });
});

EM_JS(void, tamrix_js_commit, (), {
  var s = Module.tamrixStorage;
  if (!s) return;
  s.requested++;
  if (s.busy) {
    // However many commits arrive during a copy, one further copy covers them.
    s.again = true;
    return;
  }
  var run = function() {
    s.busy = true;
    s.again = false;
    // Read before the copy starts: with requested at 1, a commit during the copy makes it 2, done
    // becomes 1, and the next run brings it to 2.
    var covered = s.requested;
    FS.syncfs(false, function(err) {
      if (err) {
        s.failed++;
        console.warn("tamrix: could not store data (" + err + ")");
      }
      s.done = covered;
      if (s.again) run(); else s.busy = false;
    });
  };
  run();
});

}  // namespace

void mountPersistentData(const std::string& dir, std::function<void()> ready) {
  readyCallback() = std::move(ready);
  tamrix_js_mount(dir.c_str());
}

void commitPersistentData() { tamrix_js_commit(); }

}  // namespace tamrix

extern "C" EMSCRIPTEN_KEEPALIVE void tamrix_web_storage_ready() {
  auto ready = std::move(tamrix::readyCallback());
  // Emptied before the call, so the callback runs once.
  tamrix::readyCallback() = nullptr;
  if (ready) ready();
}
