#pragma once
// TemplateListing: the names of the piece templates, the files of the "Tetrimos" assets
// folder. The board checks stored cell names against it and the pieces load by it; an
// exact match against the listing is the only way a stored name reaches the file system.
#include <string>
#include <string_view>
#include <vector>

namespace tamrix {

class TemplateListing {
 public:
  TemplateListing() = delete;

  static constexpr const char* kFolder = "Tetrimos";
  static constexpr const char* kExtension = ".json";

  // Template names in listing order (file names in byte order, without the extension).
  static std::vector<std::string> list();
  static bool isListed(std::string_view name, const std::vector<std::string>& listing);
};

}  // namespace tamrix
