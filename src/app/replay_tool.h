#pragma once
// Replay files from the command line: `tamrix --verify FILE` checks one on the rules alone
// with the game's own piece templates.
#include <memory>
#include <string>

#include "rules/replay.h"

namespace tamrix {

struct ReplayCheck {
  int exitCode = 1;
  std::string line;  // the result or the fault, one line without "\n"
};

// The game's piece templates as the rules see them (the assets root must be set); null with
// `error` when they cannot be loaded.
std::shared_ptr<const PieceSet> loadGamePieces(std::string& error);
// Reads a replay file (at most 64 KiB) and decodes it; the error says why not, without the path.
ReplayDecode readReplayFile(const std::string& path);
// Reads (at most 64 KiB), decodes and verifies the file: "verified score S lines L moves M",
// or "<path>: <the first fault>" with a non-zero exit code.
ReplayCheck checkReplayFile(const std::string& path, const std::shared_ptr<const PieceSet>& pieces);

}  // namespace tamrix
