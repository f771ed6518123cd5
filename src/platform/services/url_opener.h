#pragma once
// URL opener: only web and mail addresses leave the game. Services::openUrl() allows "http",
// "https" and "mailto" (scheme in any letter case, something after the colon, no spaces
// or control characters) and hands them to the installed opener; anything else is
// refused with one log line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamrix {

bool isAllowedUrl(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Only ever given allowed addresses.
  virtual void launch(const std::string& url) = 0;
};

// Without a display (headless, tests): records the addresses instead of launching them.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void launch(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Installs the opener Services::urls() gives and Services::openUrl() hands addresses to;
// a RecordingUrlOpener until then.
void setUrlOpener(std::unique_ptr<UrlOpener> opener);
RecordingUrlOpener& installRecordingUrlOpener();

}  // namespace tamrix
