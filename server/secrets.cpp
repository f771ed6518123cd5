/*
 * Fills buffers with kernel randomness and writes bytes as lower-case hex; tokens, ids and seeds
 * share one loop that fills the whole buffer or throws, so no half-random value gets out.
 */
#include "server/secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace tamrix::server {
namespace {

void fill(void* out, std::size_t size) {
  auto* p = static_cast<unsigned char*>(out);
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so each round asks
  // only for what is left.
  while (size > 0) {
    const ssize_t n = getrandom(p, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("no randomness from the kernel");
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::string hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string randomToken() {
  unsigned char bytes[32];
  fill(bytes, sizeof bytes);
  return hex(bytes, sizeof bytes);
}

std::int64_t randomId() {
  for (;;) {
    std::uint64_t v = 0;
    fill(&v, sizeof v);
    // The mask keeps 53 bits. Zero is drawn again, not mapped to another id, so all ids stay
    // equally likely.
    v &= (std::uint64_t{1} << 53) - 1;
    if (v != 0) return static_cast<std::int64_t>(v);
  }
}

std::uint64_t randomSeed() {
  std::uint64_t v = 0;
  fill(&v, sizeof v);
  return v;
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return hex(digest, size);
}

}  // namespace tamrix::server
