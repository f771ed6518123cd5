#pragma once
// Resources: files under the assets folder, found by relative name. A missing or unsafe
// name logs its path and yields an invalid object, never a crash.
#include <string>
#include <vector>

namespace tamrix {

struct TextAsset {
  std::string path;  // as asked for
  std::string text;
  bool valid = false;
  bool isValid() const { return valid; }
};

class Resources {
 public:
  // TAMRIX_ASSETS_DIR wins; then <basePath>/assets; then the source tree's assets.
  static void initRoot(const std::string& basePath);
  static void setRoot(std::string root);
  static const std::string& root();

  // The file path for a relative name, or "" when the name could escape the assets folder
  // (absolute, "..", empty segments, backslashes, NUL).
  static std::string resolve(const std::string& relative);
  static TextAsset loadText(const std::string& relative);
  // File names in a folder, in byte order, without the extension (when one is given, only
  // files with it). A missing folder logs and gives an empty list.
  static std::vector<std::string> list(const std::string& folder, const std::string& extension = "");
};

}  // namespace tamrix
