#pragma once
// URL opener: only web and mail addresses leave the game. Services::openUrl() allows "http",
// "https" and "mailto" (scheme in any letter case, something after the colon, no spaces
// or control characters) and hands them to the installed opener; anything else is
// refused with one log line. When no program can open an address (a mail address on a
// machine without a mail program), the opener says so later, on the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamrix {

bool isAllowedUrl(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Only ever given allowed addresses. `failed` (may be empty) runs in a later frame when
  // nothing could open the address.
  virtual void launch(const std::string& url, std::function<void()> failed) = 0;
};

// Without a display (headless, tests): records the addresses instead of launching them;
// told to, it fails every address as a machine with nothing to open them would.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void launch(const std::string& url, std::function<void()> failed) override;
  const std::vector<std::string>& opened() const { return opened_; }
  void setFails(bool fails) { fails_ = fails; }

 private:
  std::vector<std::string> opened_;
  bool fails_ = false;
};

// Installs the opener Services::urls() gives and Services::openUrl() hands addresses to;
// a RecordingUrlOpener until then.
void setUrlOpener(std::unique_ptr<UrlOpener> opener);
RecordingUrlOpener& installRecordingUrlOpener();

}  // namespace tamrix
