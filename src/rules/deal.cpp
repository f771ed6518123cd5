/*
 * Draws piece indexes by weight, falling back to a uniform draw from the same stream.
 */
#include "rules/deal.h"

namespace tamrix {

int Deal::WeightSum(std::span<const int> weights) {
  std::uint32_t sum = 0;  // wraps like the 32-bit int it stands for, without overflow
  for (int w : weights) sum += static_cast<std::uint32_t>(w);
  return static_cast<int>(sum);
}

int Deal::CumulativeWeightIndex(int r, std::span<const int> weights) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += static_cast<std::uint32_t>(weights[i]);
    // With weights 30 and 50, r = 30 picks 0, r = 31 picks 1 and r = 81 gives -1.
    if (static_cast<int>(sum) >= r) return static_cast<int>(i);
  }
  return -1;
}

int Deal::next() {
  if (weights_.empty()) return -1;
  const int r = stream_.range(0, 100);
  const int i = CumulativeWeightIndex(r, weights_);
  // Only the fallback takes a second number from the stream.
  return i >= 0 ? i : stream_.range(0, static_cast<int>(weights_.size()));
}

}  // namespace tamrix
