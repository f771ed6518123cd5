// The tamrix executable: parses the command line and drives the frame loop.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scenes/scene_manager.h"

int main(int argc, char** argv) {
  CLI::App app{"Tamrix: a block-placement puzzle"};
  bool headless = false;
  std::int64_t frames = 120;
  std::uint64_t seed = 1;
  app.add_flag("--headless", headless, "Run without a window");
  app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "Random seed");
  CLI11_PARSE(app, argc, argv);

  tamrix::EngineOptions options;
  options.seed = seed;
  tamrix::Engine engine(std::move(options));
  engine.scenes().registerScene("Empty", [](tamrix::Scene&) {});
  engine.scenes().loadNow(engine.scene(), "Empty");
  if (!headless)
    std::printf("tamrix: the game window is not built yet; running the frame loop headless.\n");
  const auto ran = engine.run(frames);
  std::printf("tamrix: ran %lld frames headless (%.2f s of game time)\n", static_cast<long long>(ran),
              engine.time().time());
  return 0;
}
