/*
 * Turns argv into a CommandLine with CLI11 and hands refusals back as text instead of printing
 * them. A checked option has a validator that sees its raw text during app.parse, before
 * conversion; in CLI11 an empty string from a validator accepts the value and any other string is
 * the error message. CLI11 writes through references into the result's options, while --size goes
 * into a local string that is split after the parse. The caller must look at run first: when it is
 * false, the exit code and the two texts are what counts.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>

#include "platform/services/remote_games_service.h"
#include "scene_builders/demo_scene.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "scene_builders/tetrimo_generator_scene.h"

namespace tamrix {
namespace {

// The end check refuses trailing text, so "720px" fails although from_chars reads 720 from it. A
// number too large for int fails through ec. side can already be overwritten when this returns
// false, for instance with 20000, which is over kMaxSide, so callers should pass a local.
bool parseSide(std::string_view text, int& side) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;  // no sign, no space
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
  return ec == std::errc() && end == text.data() + text.size() && side >= 1 && side <= kMaxSide;
}

// A count of 1 or more that fits T; the message says so in plain words (CLI11's own range
// check prints the double's whole range).
template <class T>
CLI::Validator countOfAtLeastOne() {
  return CLI::Validator(
      [](std::string& s) {
        T v{};
        const bool digits = !s.empty() && s.front() >= '0' && s.front() <= '9';
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (digits && ec == std::errc() && end == s.data() + s.size() && v >= 1) return std::string();
        // from_chars reports overflow separately, so 3000000000 is "too large" where T is a 32-bit
        // int but accepted for std::int64_t. The digit test keeps a huge negative number out of
        // this branch; it gets the general message below, as do 0 and "5x".
        if (digits && ec == std::errc::result_out_of_range) return "too large: " + s;
        return "expected a whole number of 1 or more, got " + s;
      },
      "N");
}

// A seed is any 64-bit unsigned number; CLI11 alone would turn one beyond it into 2^64 - 1.
CLI::Validator seedNumber() {
  return CLI::Validator(
      [](std::string& s) {
        std::uint64_t v = 0;
        const bool digits = !s.empty() && s.front() >= '0' && s.front() <= '9';
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // There is no lower bound: 0 is a valid seed. 18446744073709551616, one past the maximum,
        // sets ec to result_out_of_range and is refused.
        if (digits && ec == std::errc() && end == s.data() + s.size()) return std::string();
        return "expected a whole number from 0 to 18446744073709551615, got " + s;
      },
      "S");
}

// The lambda keeps the pointer, not a copy of the text, so what must outlive the validator; string
// literals do.
CLI::Validator notEmpty(const char* what) {
  return CLI::Validator([what](std::string& s) { return s.empty() ? std::string("expected ") + what : std::string(); },
                        "");
}

// The scenes the program registers; a name it cannot reach would leave a run waiting forever.
CLI::Validator sceneName() {
  return CLI::Validator(
      [](std::string& s) {
        // The match is exact, so case counts. A scene added to the program needs its constant here
        // and its name in the message below.
        for (const char* known : {kSplashSceneName, kGameSceneName, kDemoSceneName, kTetrimoGeneratorSceneName})
          if (s == known) return std::string();
        return "no scene named " + s + " (Splash, Game, Demo, TetrimoGenerator)";
      },
      "SCENE");
}

}  // namespace

// Splits at the first x: "720x1280x2" leaves "1280x2" for the height, which parseSide refuses.
// Both sides are read into locals, so width and height keep their values unless the whole text is
// good.
bool parseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
  CommandLineResult result;
  CommandLine& o = result.options;
  // Set before parsing, so it stays as the default when --scene is absent.
  o.sceneName = kSplashSceneName;
  CLI::App app{"Tamrix: a block-placement puzzle"};
  std::string size;
  app.add_flag("--headless", o.headless, "Draw off-screen with the software renderer, no window");
  app.add_option("--frames", o.frames, "Stop after N frames (headless default: 120)")
      ->check(countOfAtLeastOne<std::int64_t>());
  app.add_option("--seed", o.seed, "Random seed (default: from the clock; the seed used is logged)")
      ->check(seedNumber());
  app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to FILE")->check(notEmpty("a file name"));
  app.add_option("--size", size, "Window or off-screen size in pixels, WxH")
      ->check(CLI::Validator(
          [](std::string& s) {
            int w = 0, h = 0;
            return parseSize(s, w, h) ? std::string() : std::string("expected WxH, e.g. 720x1280");
          },
          "WxH"));
  app.add_flag("--fullscreen", o.fullscreen, "Start full screen (F11 toggles)");
  app.add_option("--scene", o.sceneName, "Start in this scene (Splash, Game, Demo, TetrimoGenerator)");
  app.add_option("--quit-in-scene", o.quitInScene, "Stop after the first frame drawn in this scene (start-up timing)")
      ->check(sceneName());
  // The option is kept so that --games can require it: --games without --demo is a parse error.
  CLI::Option* demo = app.add_flag("--demo", o.demo,
                                   "A bot plays through injected touches; headless, it exits at game over");
  app.add_option("--games", o.games, "Games the bot plays (with --demo)")->check(countOfAtLeastOne<int>())->needs(demo);
  app.add_flag("--verbose", o.verbose, "Also print the diagnostic lines of play on stderr");
  app.add_option("--store-screenshots", o.storeScreenshots,
                 "Store-listing screenshots under DIR/listing: headless, all six sizes and exit; "
                 "in a window, press K")
      ->check([](const std::string& s) { return s.empty() ? std::string("expected a folder") : std::string(); });
  app.add_flag("--landscape-screenshots", o.landscapeScreenshots, "Store screenshots in landscape (sizes swapped)");
  // needs and excludes look options up at the call, so --headless, --screenshot and --demo have to
  // be added before they are named.
  auto* headless = app.get_option("--headless");
  app.add_flag("--no-draw", o.noDraw, "Headless without drawing: the game runs, nothing is drawn (soak runs)")
      ->needs(headless)
      ->excludes("--screenshot");
  app.add_flag("--check", o.check,
               "With --demo: check the board, the offer and the saved game after every frame; "
               "stop with exit code 3 at the first broken rule")
      ->needs("--demo");
  app.add_option("--verify", o.verifyFile, "Check a replay file on the rules and print its verified result");
  app.add_option("--replay", o.replayFile,
                 "Watch a replay in a window (space pauses, 1/2/4 set the speed); headless, check it as --verify");
  app.add_option("--server", o.server,
                 "The shared leaderboard's server, http(s)://HOST[:PORT] (default: TAMRIX_SERVER, "
                 "else the one signed in to before)")
      ->check([](const std::string& s) {
        return serverBaseUrl(s).empty() ? std::string("expected an http:// or https:// address") : std::string();
      });
  app.add_flag("--check-store", o.checkStore,
               "Report on the settings file and its backup without changing them, then exit "
               "(0: whole and consistent)");
  // CLI11 throws for --help too, so this path serves both cases: app.exit returns 0 and fills out
  // for help, or returns a nonzero code and fills err for a bad line. run stays false.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    result.exitCode = app.exit(e, out, err);
    result.output = out.str();
    result.errors = err.str();
    return result;
  }
  // The validator has accepted this same text, so the result needs no second test. Without --size
  // the default 720 by 1280 stays.
  if (app.count("--size")) {
    parseSize(size, o.width, o.height);
    o.sizeGiven = true;
  }
  // Counted rather than compared with the defaults, so that --seed 1 is told apart from no seed at
  // all, which main replaces with a fresh one.
  o.sceneGiven = app.count("--scene") > 0;
  o.seedGiven = app.count("--seed") > 0;
  result.run = true;
  return result;
}

}  // namespace tamrix
