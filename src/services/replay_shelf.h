#pragma once
// ReplayShelf: the replays of finished games kept in the data folder (replays/NNNNNNNN.replay,
// numbered in the order the games ended): the last kLast games and the best kBest, the rest
// let go. A file that is not a replay is skipped with one log line, never trusted.
#include <cstddef>
#include <string>
#include <vector>

namespace tamrix {

class ReplayShelf {
 public:
  static constexpr std::size_t kLast = 20;
  static constexpr std::size_t kBest = 10;
  static constexpr const char* kFolder = "replays";

  struct Kept {
    std::string path;
    int number = 0;  // the order the games ended
    int score = 0;   // the score the replay claims
  };

  explicit ReplayShelf(std::string dataDir) : folder_(std::move(dataDir) + "/" + kFolder) {}

  // Keeps a finished game's replay, then lets go of what is neither among the last nor the
  // best. False (logged) when it cannot be written.
  bool keep(const std::string& replayText);
  // What is kept, oldest first.
  std::vector<Kept> list() const;
  // The text of a kept replay that claims `score` (the latest such), or "".
  std::string findByScore(int score) const;

 private:
  void prune(std::vector<Kept> kept) const;
  std::string folder_;
};

}  // namespace tamrix
