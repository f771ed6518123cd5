/*
 * Checks outgoing requests, passes them to the installed client and brings answers back through
 * the service loop. Http::send refuses a bad address or header before the client sees it, and such
 * refusals also reach `done` by a posted call. A client working on another thread puts its answer
 * in a mailbox, which a function that keeps reposting itself empties on the loop.
 */
#include "platform/http/http_client.h"

#include <cctype>
#include <utility>

#include "platform/services/service_loop.h"
#include "platform/services/service_slot.h"

namespace tamrix {
namespace {

ServiceSlot<HttpClient, NoHttpClient>& slot() {
  static ServiceSlot<HttpClient, NoHttpClient> s;
  return s;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// `prefix` is in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// http or https with a host, and nothing a header line could be split with.
bool sendableUrl(std::string_view url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "http://"))
    rest = 7;
  else if (startsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

// A line break would start another header line, and a colon in the name would move the split
// between name and value.
bool safeHeader(const HttpHeader& h) {
  if (h.name.empty()) return false;
  for (char c : h.name + h.value)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return h.name.find(':') == std::string::npos;
}

}  // namespace

std::string HttpAnswer::header(std::string_view name) const {
  // Equal sizes turn the prefix test into a whole match; `name` is lowered because that test
  // lowers only its first argument.
  for (const HttpHeader& h : headers)
    if (h.name.size() == name.size() && startsWithNoCase(h.name, lowerCase(name))) return h.value;
  return {};
}

HttpClient& Http::client() { return slot().get(); }

void setHttpClient(std::unique_ptr<HttpClient> client) { slot().set(std::move(client)); }

void Http::send(HttpRequest request, HttpDone done) {
  if (!sendableUrl(request.url)) return failLater(std::move(done), "bad address");
  for (const HttpHeader& h : request.headers)
    if (!safeHeader(h)) return failLater(std::move(done), "bad header");
  slot().get().send(std::move(request), std::move(done));
}

void NoHttpClient::send(HttpRequest, HttpDone done) { failLater(std::move(done), "no network"); }

void failLater(HttpDone done, std::string error) {
  if (!done) return;
  ServiceLoop::post([done = std::move(done), error = std::move(error)] {
    HttpAnswer a;
    a.error = error;
    done(a);
  });
}

void HttpMailbox::put(HttpAnswer answer) {
  std::lock_guard lock(mutex_);
  // A second put before a take replaces the first answer.
  answer_ = std::move(answer);
}

std::optional<HttpAnswer> HttpMailbox::take() {
  std::lock_guard lock(mutex_);
  std::optional<HttpAnswer> a = std::move(answer_);
  // A moved-from optional still holds a value, so without the reset the next take would return an
  // emptied answer.
  answer_.reset();
  return a;
}

void deliverOnFrameLoop(std::shared_ptr<HttpMailbox> box, HttpDone done) {
  // One look a frame; the idle loop wakes at least every 0.1 s, so an answer is seen soon.
  ServiceLoop::post([box = std::move(box), done = std::move(done)]() mutable {
    if (std::optional<HttpAnswer> a = box->take()) {
      if (done) done(*a);
      return;
    }
    // Looks again later, for as long as the box stays empty, so whoever holds the box must put an
    // answer in the end.
    deliverOnFrameLoop(std::move(box), std::move(done));
  });
}

}  // namespace tamrix
