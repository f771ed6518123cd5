#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>

#include "scenes/splash_scene.h"

namespace tamrix {
namespace {

bool parseSide(std::string_view text, int& side) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;  // no sign, no space
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
  return ec == std::errc() && end == text.data() + text.size() && side >= 1 && side <= kMaxSide;
}

}  // namespace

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
  o.sceneName = kSplashSceneName;
  CLI::App app{"Tamrix: a block-placement puzzle"};
  std::string size;
  app.add_flag("--headless", o.headless, "Draw off-screen with the software renderer, no window");
  app.add_option("--frames", o.frames, "Stop after N frames (headless default: 120)")->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "Random seed");
  app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to FILE");
  app.add_option("--size", size, "Window or off-screen size in pixels, WxH")
      ->check(CLI::Validator(
          [](std::string& s) {
            int w = 0, h = 0;
            return parseSize(s, w, h) ? std::string() : std::string("expected WxH, e.g. 720x1280");
          },
          "WxH"));
  app.add_option("--scene", o.sceneName, "Start in this scene (Splash, Game, Demo, TetrimoGenerator)");
  app.add_option("--quit-in-scene", o.quitInScene, "Stop after the first frame drawn in this scene (start-up timing)");
  app.add_flag("--demo", o.demo, "A bot plays through injected touches; headless, it exits at game over");
  app.add_option("--games", o.games, "Games the bot plays (with --demo)")->check(CLI::PositiveNumber);
  app.add_option("--store-screenshots", o.storeScreenshots,
                 "Store-listing screenshots under DIR/listing: headless, all six sizes and exit; "
                 "in a window, press K")
      ->check([](const std::string& s) { return s.empty() ? std::string("expected a folder") : std::string(); });
  app.add_flag("--landscape-screenshots", o.landscapeScreenshots, "Store screenshots in landscape (sizes swapped)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    result.exitCode = app.exit(e, out, err);
    result.output = out.str();
    result.errors = err.str();
    return result;
  }
  if (app.count("--size")) {
    parseSize(size, o.width, o.height);
    o.sizeGiven = true;
  }
  o.sceneGiven = app.count("--scene") > 0;
  result.run = true;
  return result;
}

}  // namespace tamrix
