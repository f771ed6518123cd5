#pragma once
// One seedable random engine for the whole game, so tests and bot runs repeat exactly.
#include <cstdint>

namespace tamrix {

class Random {
 public:
  static void seed(std::uint64_t s);
  // Uniform integer in [lo, hiExclusive); returns lo when the range is empty.
  static int range(int lo, int hiExclusive);
  // Uniform float in [lo, hi].
  static float range(float lo, float hi);
  static std::uint64_t nextU64();
};

}  // namespace tamrix
