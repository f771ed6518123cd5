#pragma once
// Deal: the weighted draw of the next piece, on a stream of its own. A draw takes r in
// [0, 100) and picks the first template whose running weight sum is >= r; when all the
// weights together stay below r, a uniform draw over the templates decides.
#include <cstdint>
#include <span>
#include <vector>

#include "rules/random_stream.h"

namespace tamrix {

class Deal {
 public:
  Deal() = default;
  Deal(std::vector<int> weights, std::uint64_t seed) : weights_(std::move(weights)), stream_(seed) {}

  // The index of the next piece; -1 when there are no templates.
  int next();

  // The first index whose running weight sum is >= r, or -1 (then the uniform draw).
  static int CumulativeWeightIndex(int r, std::span<const int> weights);
  // Sum of the weights, wrapping like a 32-bit int.
  static int WeightSum(std::span<const int> weights);

 private:
  std::vector<int> weights_;
  RandomStream stream_;
};

}  // namespace tamrix
