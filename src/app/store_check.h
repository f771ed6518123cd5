#pragma once
// A look at the stored data that changes nothing: is the settings file whole, and is the
// saved game in it one the game can resume? `tamrix --check-store` prints it for the
// settings file and its backup (scripts/kill-test reads those lines).
#include <string>

namespace tamrix {

struct StoredGameReport {
  enum class File { missing, whole, corrupt };
  File file = File::missing;
  std::string problem;     // why corrupt, or what is wrong with the saved game
  bool savedGame = false;  // a board string is stored
  bool marked = false;     // ... and marked for resuming
  int score = 0;
  int filledCells = 0;
  bool movesLeft = false;   // some offered piece fits the stored board
  bool offerEmpty = false;  // no stored entry names a piece: a resume deals a new offer

  bool consistent() const { return file != File::corrupt && problem.empty(); }
  // One line: "<name>: whole; marked; score 12; 5 filled; moves left", "<name>: missing", ...
  // (an empty offer: "...; 5 filled; offer empty, dealt anew on resume")
  std::string line(const std::string& name) const;
};

// Reads the settings file at `path` read-only; piece templates come from the resources.
StoredGameReport inspectStoredGame(const std::string& path);

}  // namespace tamrix
