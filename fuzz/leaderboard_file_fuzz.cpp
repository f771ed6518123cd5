// Fuzz target: the local leaderboard file's reader. What it accepts is in order and in
// range, and survives being written and read again unchanged.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/leaderboard_file.h"

namespace {

// Times are compared by bit pattern, because == would call a NaN different from itself and 0 equal
// to -0. The sizes are compared first, so the loop can index both lists.
bool same(const tamrix::LeaderboardBoard& a, const tamrix::LeaderboardBoard& b) {
  if (a.best != b.best || a.reports != b.reports || a.entries.size() != b.entries.size()) return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i)
    if (a.entries[i].score != b.entries[i].score ||
        std::bit_cast<std::uint64_t>(a.entries[i].time) != std::bit_cast<std::uint64_t>(b.entries[i].time))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  // An empty result is a refusal, and reason then has to be filled.
  const auto boards = tamrix::parseLeaderboardFile(text, reason);
  if (!boards) {
    if (reason.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const auto& [id, b] : *boards) {
    if (b.reports < 0 || b.entries.size() > tamrix::kLeaderboardEntriesKept) std::abort();
    // Scores must run from highest to lowest; equal neighbours are allowed. Starting at 1 keeps i
    // - 1 valid and skips lists of zero or one entry.
    for (std::size_t i = 1; i < b.entries.size(); ++i)
      if (b.entries[i - 1].score < b.entries[i].score) std::abort();
  }
  // The accepted boards are written out and read back, so the writer may not produce anything the
  // reader refuses.
  const auto reread = tamrix::parseLeaderboardFile(tamrix::leaderboardFileText(*boards), reason);
  if (!reread || reread->size() != boards->size()) std::abort();
  // Both results are walked in step, which is only valid because their sizes were found equal
  // above; ids must also come in the same order.
  for (auto a = boards->begin(), b = reread->begin(); a != boards->end(); ++a, ++b)
    if (a->first != b->first || !same(a->second, b->second)) std::abort();
  return 0;
}
