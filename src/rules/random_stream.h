#pragma once
// RandomStream: one seeded stream of random numbers, identical on every toolchain and in
// the browser (splitmix64 seeding xoshiro256**). The deal owns one; whatever else draws
// (animations, the bot) draws elsewhere, so a seed always deals the same pieces.
#include <cstdint>

namespace tamrix {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 0) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t next();
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int range(int lo, int hiExclusive);

 private:
  std::uint64_t s_[4];
};

}  // namespace tamrix
