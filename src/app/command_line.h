#pragma once
// The executable's options, read from argv without starting anything, so that the reader
// can be tested and fuzzed on its own.
#include <cstdint>
#include <string>
#include <string_view>

namespace tamrix {

struct CommandLine {
  bool headless = false;
  std::int64_t frames = -1;  // -1: no limit
  std::uint64_t seed = 1;
  bool seedGiven = false;  // without --seed the program picks one from the clock
  std::string screenshot;
  int width = 720;
  int height = 1280;
  bool sizeGiven = false;
  bool fullscreen = false;
  bool demo = false;
  std::string sceneName;
  std::string quitInScene;
  int games = 1;
  bool sceneGiven = false;
  // Store screenshots under this folder: headless, all six sizes at once and exit; in a
  // window, the K key takes them.
  std::string storeScreenshots;
  bool landscapeScreenshots = false;
  bool verbose = false;     // diagnostic lines on stderr too
  bool noDraw = false;      // headless without drawing
  bool check = false;       // the bot's game checked after every frame
  bool checkStore = false;  // report on the stored data and exit
  std::string verifyFile;   // check this replay file and exit
  std::string replayFile;   // watch this replay (headless: check it, as verifyFile)
  std::string server;       // the shared leaderboard's server (else TAMRIX_SERVER, else the stored one)
};

struct CommandLineResult {
  CommandLine options;
  // False when the program should stop at once (help asked for, or a refused line) with
  // exitCode after printing output (stdout) and errors (stderr).
  bool run = false;
  int exitCode = 0;
  std::string output;
  std::string errors;
};

CommandLineResult parseCommandLine(int argc, const char* const* argv);

// "WxH" with both sides in 1..kMaxSide; false for anything else.
inline constexpr int kMaxSide = 16384;
bool parseSize(std::string_view text, int& width, int& height);

}  // namespace tamrix
