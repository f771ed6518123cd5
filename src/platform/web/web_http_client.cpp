/*
 * Sends HTTP requests through the browser's fetch and matches each answer to its callback by
 * number. send() files the callback in waiting() and starts the fetch; the script copies the
 * result into heap buffers and calls tamrix_web_http_done(), which frees them, takes the callback
 * out and posts it to the ServiceLoop. The timeout covers reading the body too, because its timer
 * is cleared only when the request finishes.
 */
#include "platform/web/web_http_client.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/http/http_client.h"
#include "platform/services/service_loop.h"

namespace tamrix {
namespace {

// Callbacks of requests still under way, by id. It lives outside the client because the exported C
// function has only the id to go by.
std::map<int, HttpDone>& waiting() {
  static std::map<int, HttpDone> w;
  return w;
}

// Headers travel as "name: value\n" lines. The answer comes back through
// tamrix_web_http_done with the body's bytes, the header lines and an error (0 when none).
EM_JS(void, tamrix_js_fetch,
      (int id, const char* method, const char* url, const char* headerLines, const char* body, int bodyLength,
       double timeoutMs, double maxBytes),
      {
        const headers = new Headers();
        for (const line of UTF8ToString(headerLines).split("\n")) {
          // Splitting leaves an empty piece after the last newline; it has no colon and is
          // skipped, as is a line with an empty name.
          const colon = line.indexOf(":");
          if (colon > 0) headers.append(line.slice(0, colon), line.slice(colon + 1).trim());
        }
        const m = UTF8ToString(method);
        const init = {method : m, headers : headers, cache : "no-store", redirect : "manual"};
        if (m != "GET" && m != "HEAD") init.body = HEAPU8.slice(body, body + bodyLength);
        const abort = new AbortController();
        init.signal = abort.signal;
        let timedOut = false;
        const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
        const finish = (status, bytes, lines, error) => {
          clearTimeout(timer);
          // The game frees all three.
          const b = _tamrix_web_http_buffer(bytes.length);
          HEAPU8.set(bytes, b);
          const l = stringToNewUTF8(lines);
          const e = error ? stringToNewUTF8(error) : 0;
          _tamrix_web_http_done(id, status, b, bytes.length, l, e);
        };
        const empty = new Uint8Array(0);
        fetch(UTF8ToString(url), init)
            .then(async (response) => {
              let lines = "";
              response.headers.forEach((value, name) => { lines += name + ": " + value + "\n"; });
              const parts = [];
              let total = 0;
              if (response.body) {
                // The body is read piece by piece so that an oversized answer can be stopped early
                // instead of being held in memory whole.
                const reader = response.body.getReader();
                for (;;) {
                  const {done, value} = await reader.read();
                  if (done) break;
                  total += value.length;
                  // Checked before the piece is kept: with a limit of 1000, two pieces of 600
                  // bytes make 1200, and the request ends with an error and an empty body.
                  if (total > maxBytes) {
                    reader.cancel();
                    finish(0, empty, "", "answer too large");
                    return;
                  }
                  parts.push(value);
                }
              }
              const bytes = new Uint8Array(total);
              let at = 0;
              for (const p of parts) {
                // Pieces are laid end to end, each starting where the previous one stopped.
                bytes.set(p, at);
                at += p.length;
              }
              finish(response.status || 0, bytes, lines, response.status ? 0 : "connection closed");
            })
            .catch(() => finish(0, empty, "", timedOut ? "timed out" : "cannot connect"));
      });

class WebHttpClient final : public HttpClient {
 public:
  void send(HttpRequest request, HttpDone done) override {
    const int id = nextId_++;
    // Filed before the fetch starts, so the id is known whenever the answer arrives.
    waiting()[id] = std::move(done);
    std::string lines;
    for (const HttpHeader& h : request.headers) lines += h.name + ": " + h.value + "\n";
    // The script copies the strings and the body before this call returns, so the pointers need to
    // last no longer than request and lines do.
    tamrix_js_fetch(id, request.method.c_str(), request.url.c_str(), lines.c_str(), request.body.data(),
                    static_cast<int>(request.body.size()), request.timeoutSeconds * 1000.0,
                    static_cast<double>(request.maxAnswerBytes));
  }

 private:
  int nextId_ = 1;
};

}  // namespace

void installWebHttpClient() { setHttpClient(std::make_unique<WebHttpClient>()); }

}  // namespace tamrix

extern "C" {

// Called by the script to get memory for the body, which tamrix_web_http_done() releases with
// free(). At least one byte is requested, since malloc(0) may return null.
EMSCRIPTEN_KEEPALIVE char* tamrix_web_http_buffer(int length) {
  return static_cast<char*>(std::malloc(static_cast<std::size_t>(length > 0 ? length : 1)));
}

// The page's fetch of request `id` ended (from the browser's event loop, between frames).
EMSCRIPTEN_KEEPALIVE void tamrix_web_http_done(int id, int status, char* body, int bodyLength, char* headerLines,
                                               char* error) {
  tamrix::HttpAnswer a;
  a.status = status;
  // Assigned with an explicit length, so zero bytes inside a binary body are kept.
  a.body.assign(body, static_cast<std::size_t>(bodyLength));
  if (error) a.error = error;
  const std::string headerText = headerLines ? headerLines : "";
  // Freed before the id is looked up, so the early return below leaks nothing; free() accepts the
  // null error of a successful request.
  std::free(body);
  std::free(headerLines);
  std::free(error);
  auto& w = tamrix::waiting();
  auto it = w.find(id);
  // An id that has already been answered is gone from the map, so a callback is posted at most
  // once.
  if (it == w.end()) return;
  tamrix::HttpDone done = std::move(it->second);
  w.erase(it);
  std::string_view lines(headerText);
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    // Without a final newline, end is npos: substr() has then taken the rest, and everything is
    // removed so that the loop ends.
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    // Splits at the first ": " only, so "date: 10: 30" becomes the name "date" and the value "10:
    // 30".
    const std::size_t colon = line.find(": ");
    if (colon != std::string_view::npos)
      a.headers.push_back({std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))});
  }
  // The callback and the answer are moved into the task, which owns them after this function has
  // returned.
  tamrix::ServiceLoop::post([done = std::move(done), a = std::move(a)] {
    if (done) done(a);
  });
}

}  // extern "C"
