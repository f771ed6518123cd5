#pragma once
// Randomness from the kernel and SHA-256: tokens, ids, seeds, and the hashes that are all
// the database keeps of a token.
#include <cstdint>
#include <string>
#include <string_view>

namespace tamrix::server {

std::string randomToken();   // 256 random bits as 64 lower-case hex digits
std::int64_t randomId();     // 1 to 2^53 - 1
std::uint64_t randomSeed();  // any 64-bit value
std::string sha256Hex(std::string_view text);

}  // namespace tamrix::server
