/*
 * Writes the bytes to a temporary file in the target's own folder, then renames it into place;
 * both failure paths delete the temporary.
 */
#include "platform/core/replace_file.h"

#include <filesystem>
#include <fstream>

namespace tamrix {

bool replaceFile(const std::string& path, const void* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  // A dot name: listings of the folder (templates, pictures) skip it.
  const fs::path tmp = file.parent_path() / ("." + file.filename().string() + ".tmp");
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Pushes buffered bytes out now, so a failed write shows in the check below, before the
    // rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace tamrix
