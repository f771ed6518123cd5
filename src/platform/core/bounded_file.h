#pragma once
// Whole-file reads with a size bound, for files that may have been damaged or planted:
// a file over the bound is refused before a byte of it is read.
#include <cstddef>
#include <string>

namespace tamrix {

enum class BoundedRead { ok, missing, tooLarge, unreadable };

// Reads the regular file at `path` into `out`. Missing covers a missing folder too.
// tooLarge and unreadable say why in `reason` ("too large (N bytes, at most M)").
BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& reason);

}  // namespace tamrix
