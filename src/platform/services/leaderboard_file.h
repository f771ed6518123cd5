#pragma once
// The local leaderboard file's text: per leaderboard the best score, the number of reports
// and the best scores with the time each was first reported.
//
//   {"version":2,"leaderboards":{"<id>":{"best":1200,"reports":3,
//     "entries":[{"score":1200,"time":1766500000.5}]}}}
//
// A version 1 file has no "entries"; its best stands for the list, undated.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrix {

struct LeaderboardEntry {
  std::int64_t score = 0;
  double time = 0;  // wall-clock seconds since the epoch when first reported
};

struct LeaderboardBoard {
  std::int64_t best = 0;
  int reports = 0;
  std::vector<LeaderboardEntry> entries;  // highest first, at most kLeaderboardEntriesKept
};

using LeaderboardBoards = std::map<std::string, LeaderboardBoard>;

inline constexpr std::size_t kLeaderboardEntriesKept = 10;
// The game keeps one board of a few kilobytes at most; anything far larger is refused unread.
inline constexpr std::size_t kMaxLeaderboardFileBytes = 256u << 10;

std::string leaderboardFileText(const LeaderboardBoards& boards);
// The boards, or nullopt with the first problem found in `reason`. Scores must be whole
// numbers within 64 bits and report counts within int, not negative; a list longer than the
// game keeps, or out of order, is put in order and cut to what the game keeps.
std::optional<LeaderboardBoards> parseLeaderboardFile(std::string_view text, std::string& reason);

}  // namespace tamrix
