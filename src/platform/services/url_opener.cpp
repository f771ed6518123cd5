/*
 * Checks an address's scheme and characters, then hands it to the installed opener or logs the
 * refusal. The check sits in openUrl() and not in the recording opener's launch(), so addresses
 * have to come through openUrl(). Until another opener is set, the slot makes one that only
 * remembers what it was given.
 */
#include "platform/services/url_opener.h"

#include <cstdio>

#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {

ServiceSlot<UrlOpener, RecordingUrlOpener>& slot() {
  static ServiceSlot<UrlOpener, RecordingUrlOpener> s;
  return s;
}

// Only `a` is folded, so `b` must already be lower case: "HTTP" matches "http", but not the other
// way round. Folding ASCII by hand keeps the result independent of the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// The address as a log can carry it: control bytes shown as \xNN, so a hostile address
// cannot forge extra log lines.
std::string printable(std::string_view s) {
  std::string out;
  for (const char c : s) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control bytes; as it is, UTF-8 text passes unchanged.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool isAllowedUrl(std::string_view url) {
  const std::size_t colon = url.find(':');
  // Needs a colon with something after it: "mailto:" has its colon at 6 and size 7, so it is
  // refused.
  if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https") &&
      !equalsIgnoringCase(scheme, "mailto"))
    return false;
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // spaces and control bytes: not an address
  return true;
}

void RecordingUrlOpener::launch(const std::string& url, std::function<void()> failed) {
  opened_.push_back(url);
  if (fails_ && failed) ServiceLoop::post(std::move(failed));
}

bool Services::openUrl(const std::string& url, std::function<void()> failed) {
  if (!isAllowedUrl(url)) {
    logLine("refused to open \"" + printable(url) + "\": only http, https and mailto addresses");
    return false;
  }
  // True means handed over, not opened; a later failure is told through `failed`, which a refused
  // address never triggers.
  slot().get().launch(url, std::move(failed));
  return true;
}

UrlOpener& Services::urls() { return slot().get(); }

void setUrlOpener(std::unique_ptr<UrlOpener> opener) { slot().set(std::move(opener)); }

RecordingUrlOpener& installRecordingUrlOpener() { return slot().installLocal(); }

}  // namespace tamrix
