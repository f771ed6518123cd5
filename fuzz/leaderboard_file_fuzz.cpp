// Fuzz target: the local leaderboard file read. What it accepts is written back and read
// again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/leaderboard_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto boards = tamrix::parseLeaderboardFile(text);
  if (!boards) return 0;
  if (size > tamrix::kMaxLeaderboardFileBytes) std::abort();
  for (const auto& [id, b] : *boards)
    if (b.reports < 0) std::abort();
  const auto reread = tamrix::parseLeaderboardFile(tamrix::leaderboardFileText(*boards));
  if (!reread || reread->size() != boards->size()) std::abort();
  for (auto a = boards->begin(), b = reread->begin(); a != boards->end(); ++a, ++b)
    if (a->first != b->first || a->second.best != b->second.best || a->second.reports != b->second.reports)
      std::abort();
  return 0;
}
