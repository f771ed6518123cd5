/*
 * Turns a seed into a repeatable stream of numbers. Reseeding expands the seed into four words of
 * state, next advances them, and range scales one output, so the same seed and sequence of calls
 * give the same results.
 */
#include "rules/random_stream.h"

namespace tamrix {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomStream::reseed(std::uint64_t seed) {
  for (auto& v : s_) v = splitmix(seed);
}

std::uint64_t RandomStream::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int RandomStream::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // Widened before subtracting, because the distance between two ints can overflow int. An empty
  // range has already returned without using a draw.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  // Multiply-shift maps 32 random bits onto the span: no division, the same on every target.
  const std::uint64_t r = (next() >> 32) * span >> 32;
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r));
}

}  // namespace tamrix
