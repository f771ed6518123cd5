#include "platform/random/random.h"

namespace tamrix {
namespace {

// splitmix64 seeding a xoshiro256** generator: identical streams on every toolchain,
// unlike the standard distributions.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct State {
  std::uint64_t s[4];
  State() { reseed(0x7a6d72697800ull); }
  void reseed(std::uint64_t seed) {
    for (auto& v : s) v = splitmix(seed);
  }
};

State& state() {
  static State st;
  return st;
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(std::uint64_t s) { state().reseed(s); }

std::uint64_t Random::nextU64() {
  auto& s = state().s;
  const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noting.
  const std::uint64_t r = (nextU64() >> 32) * span >> 32;
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r));
}

float Random::range(float lo, float hi) {
  const float u = static_cast<float>(nextU64() >> 40) / static_cast<float>(1 << 24);
  const float v = lo + (hi - lo) * u;
  return v > hi ? hi : v;
}

}  // namespace tamrix
