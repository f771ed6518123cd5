#pragma once
// Share target: where a picture the player shares goes. The local provider writes it into
// a folder of the player's data folder as <base>-<n>.png with the first free n; the browser
// build installs one that offers it as a download. Names are always base plus a number,
// never the player's text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tamrix {

struct ShareResult {
  bool ok = false;
  std::string note;  // one line for the screen: where it went, or why it did not
};

class ShareTarget {
 public:
  virtual ~ShareTarget() = default;
  virtual ShareResult sharePng(const std::string& baseName, const std::vector<std::uint8_t>& png) = 0;
};

// Writes <data folder>/<kFolder>/<base>-<n>.png (temporary file, then renamed).
class FolderShareTarget final : public ShareTarget {
 public:
  static constexpr const char* kFolder = "shared";
  ShareResult sharePng(const std::string& baseName, const std::vector<std::uint8_t>& png) override;
};

void setShareTarget(std::unique_ptr<ShareTarget> target);

}  // namespace tamrix
