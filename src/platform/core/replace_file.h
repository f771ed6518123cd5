#pragma once
// Writes a whole file beside its place and renames it over the old one, so a reader sees
// the old file or the new one, never half of one.
#include <cstddef>
#include <string>

namespace tamrix {

// False (the old file untouched, no temporary left) when it cannot be written, with why in
// `reason` when given ("not a regular file, left as it is"). Only a regular file is ever replaced: an empty path, or one that names
// a folder, a device or a FIFO, is refused.
bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string* reason = nullptr);

}  // namespace tamrix
