// The tamrix executable: reads the command line, picks a window or headless drawing and
// drives the frame loop.
// Sections: tools without the frame loop (store pictures, --check-store, --verify, the
// watched replay) · the backend and the engine · run modes (the bot, until a scene, play) ·
// main.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/demo_bot.h"
#include "app/game_invariants.h"
#include "app/replay_tool.h"
#include "app/stop_signals.h"
#include "app/store_check.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/template_listing.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/replay_player.h"
#include "pieces/tetrimo_templates.h"
#include "platform/core/scope_exit.h"
#include "platform/curl/curl_http_client.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/local_games_service.h"
#include "platform/services/remote_games_service.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_writer.h"
#include "scene_builders/demo_scene.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/screen_arrangement.h"
#include "scene_builders/splash_scene.h"
#include "scene_builders/tetrimo_generator_scene.h"
#include "services/take_screenshot.h"

namespace {

constexpr std::int64_t kHeadlessFrames = 120;
// Headless, a scene to stop in that this start never reaches still ends the run.
constexpr std::int64_t kQuitInSceneFrames = 3600;
// Headless store screenshots: frames for the scene to settle (splash gone, menu shown)
// before the capture, and an upper bound on the capture itself.
constexpr int kStoreSettleFrames = 90;
constexpr int kStoreCaptureFrames = 60;
constexpr int kFallbackSize[2] = {360, 640};

// ---- tools without the frame loop -----------------------------------------------------------

// The store screenshot tool on an object that lives across scene loads.
tamrix::TakeScreenshot& addStoreScreenshots(tamrix::Engine& engine, const tamrix::CommandLine& o) {
  tamrix::SceneObject& holder = engine.scene().createObject("TakeScreenshot");
  engine.scene().dontDestroyOnLoad(holder);
  auto& tool = holder.addComponent<tamrix::TakeScreenshot>();
  tool.outputDirectory = o.storeScreenshots;
  tool.LandscapeScreenshots = o.landscapeScreenshots;
  tool.arrangeFor.connect([&engine](int width, int height) {
    if (auto* a = engine.scene().findComponent<tamrix::ScreenArrangement>())
      a->arrangeFor({static_cast<float>(width), static_cast<float>(height)});
  });
  return tool;
}

// Headless: settle, capture all six, report. Returns the exit code.
int runStoreScreenshots(tamrix::Engine& engine, tamrix::TakeScreenshot& tool, const std::string& dir) {
  for (int i = 0; i < kStoreSettleFrames && !engine.quitRequested(); ++i) engine.step();
  tool.startCapture();
  for (int i = 0; i < kStoreCaptureFrames && tool.capturing() && !engine.quitRequested(); ++i) engine.step();
  const int want = static_cast<int>(tamrix::TakeScreenshot::kTargets.size());
  if (tool.capturing() || tool.filesWritten() != want) {
    std::fprintf(stderr, "tamrix: wrote %d of %d store screenshots under %s/listing\n", tool.filesWritten(), want,
                 dir.c_str());
    return 1;
  }
  std::printf("tamrix: wrote %d store screenshots numbered %d under %s/listing\n", want, tool.currentscreenNumber - 1,
              dir.c_str());
  return 0;
}

// Every launch deals other pieces unless a seed is given; the one used is logged, so a
// game can be played again with --seed.
std::uint64_t launchSeed() {
  std::random_device device;
  const auto clock = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

// The system's folder for temporary files (TMPDIR), else /tmp.
std::filesystem::path tempFolder() {
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : dir;
}

std::string tempScreenshotPath() {
  return (tempFolder() / ("tamrix-frame-" + std::to_string(getpid()) + ".png")).string();
}

// A backend for the folders only (the data and the assets; nothing is drawn), with the
// assets root set; null with its line printed when there is none.
std::unique_ptr<tamrix::SdlBackend> folderBackend() {
  tamrix::SdlBackendOptions bo;
  bo.headless = true;
  bo.width = bo.height = 1;
  bo.audio = false;
  std::string why;
  auto backend = tamrix::SdlBackend::create(bo, &why);
  if (!backend) {
    std::fprintf(stderr, "tamrix: %s\n", why.c_str());
    return nullptr;
  }
  tamrix::Resources::initRoot(backend->basePath());
  return backend;
}

// Reports on the stored data without opening it for writing; 0 when all is well.
int checkStore(const tamrix::CommandLine& o) {
  const auto backend = folderBackend();
  if (!backend) return 1;
  const std::string dir = tamrix::SettingsStore::defaultDirectory(backend->prefPath() + (o.demo ? "/demo" : ""));
  bool ok = true;
  for (const std::string& name : {std::string(tamrix::kSettingsFileName),
                                  std::string(tamrix::kSettingsFileName) + tamrix::kSettingsBackupSuffix}) {
    const tamrix::StoredGameReport r = tamrix::inspectStoredGame(tamrix::settingsPath(dir, name));
    std::printf("%s\n", r.line(name).c_str());
    ok = ok && r.consistent();
  }
  return ok ? 0 : 1;
}

// Checks a replay file on the rules with the game's templates; the exit code says how it went.
int verifyReplay(const tamrix::CommandLine& o) {
  const auto backend = folderBackend();
  if (!backend) return 1;
  std::string why;
  const auto pieces = tamrix::loadGamePieces(why);
  if (!pieces) {
    std::fprintf(stderr, "tamrix: %s\n", why.c_str());
    return 1;
  }
  const tamrix::ReplayCheck r = tamrix::checkReplayFile(o.verifyFile, pieces);
  std::fprintf(r.exitCode == 0 ? stdout : stderr, "%s%s\n", r.exitCode == 0 ? "" : "tamrix: ", r.line.c_str());
  return r.exitCode;
}

// The replay to watch, checked on the rules; nullopt (its fault printed) when it is not one.
std::optional<tamrix::Replay> readWatchedReplay(const std::string& path) {
  tamrix::ReplayDecode d = tamrix::readReplayFile(path);
  if (!d.ok) {
    std::fprintf(stderr, "tamrix: %s: %s\n", path.c_str(), d.error.c_str());
    return std::nullopt;
  }
  return std::move(d.replay);
}

// For the kill test: what the first game of this run started from.
void reportGameStart() {
  const tamrix::Grid* grid = tamrix::Grid::instance.get();
  int filled = 0;
  if (grid)
    for (const auto& cell : grid->gridPieces) filled += cell && cell->isFilled;
  std::printf("game started: score %d; %d filled\n", tamrix::ScoreHandler::instance->score, filled);
  std::fflush(stdout);
}

// ---- the backend and the engine ------------------------------------------------------------

// A window, or the headless surface; without a display, one demo game headless (said so,
// and `o` changed to match). Null with its line printed when neither can be made.
std::unique_ptr<tamrix::SdlBackend> openBackend(tamrix::CommandLine& o) {
  // Headless runs are for tests, bots and pictures: no sound at all (no device to probe
  // or to wait for at exit) unless a driver is asked for by name.
  const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
  const bool audioAsked = audioDriver && *audioDriver;

  tamrix::SdlBackendOptions bo;
  bo.width = o.width;
  bo.height = o.height;
  bo.headless = o.headless;
  bo.audio = !o.headless || audioAsked;
  bo.fullscreen = o.fullscreen;
  // An asked-for size wins over the remembered one; the bot's window is not the player's.
  bo.rememberWindow = !o.sizeGiven && !o.demo;
  bo.draw = !o.noDraw;
  std::string why;
  auto backend = tamrix::SdlBackend::create(bo, &why);
  if (!backend && !o.headless) {
    // No display: say so, then let the bot play one game headless and keep its last frame.
    std::printf(
        "tamrix: %s; run `tamrix --headless --demo` or `xvfb-run scripts/play`. "
        "Playing one demo game headless now.\n",
        why.c_str());
    std::fflush(stdout);  // before the game's own lines, also into a file or a pipe
    bo.headless = o.headless = true;
    if (!o.sizeGiven) {
      bo.width = kFallbackSize[0];  // a small picture keeps the software drawing quick
      bo.height = kFallbackSize[1];
    }
    o.demo = true;
    o.games = 1;
    bo.audio = audioAsked;
    if (o.screenshot.empty()) o.screenshot = tempScreenshotPath();
    backend = tamrix::SdlBackend::create(bo, &why);
  }
  if (!backend) std::fprintf(stderr, "tamrix: %s\n", why.c_str());
  return backend;
}

// The data folder of the run: the bot's, the store pictures' or a replay's scratch folder
// (made here, into `scratch`) keep the player's saved game and scores as they are.
std::string dataFolder(const tamrix::CommandLine& o, const tamrix::SdlBackend& backend, bool watching,
                       std::string& scratch) {
  if (watching) {
    std::string dir = (tempFolder() / "tamrix-replay-XXXXXX").string();
    if (mkdtemp(dir.data())) return scratch = dir;
  }
  if (!o.storeScreenshots.empty() && o.headless)
    return tamrix::SettingsStore::defaultDirectory(backend.prefPath() + "/store-screenshots");
  if (o.demo) return tamrix::SettingsStore::defaultDirectory(backend.prefPath() + "/demo");
  return {};
}

// The scenes registered and the one asked for loaded, with the replay's player when one is
// watched; false (said so) when there is no scene of that name.
bool startScene(tamrix::Engine& engine, const tamrix::CommandLine& o, std::optional<tamrix::Replay>& watched) {
  if (auto* local = dynamic_cast<tamrix::LocalGamesService*>(&tamrix::Services::games())) local->open();
  // The shared leaderboard, when a server is configured; a watched replay or store pictures never send.
  if (const std::string server = tamrix::configuredServer(o.server);
      !server.empty() && !watched && o.storeScreenshots.empty())
    tamrix::installRemoteGamesService(server);
  tamrix::registerGameScenes(engine.scenes());
  tamrix::registerDemoScene(engine.scenes());
  tamrix::registerTetrimoGeneratorScene(engine.scenes());
  if (!engine.scenes().loadNow(engine.scene(), o.sceneName)) {
    std::fprintf(stderr, "tamrix: no scene named %s\n", o.sceneName.c_str());
    return false;
  }
  if (watched)
    engine.scene().createObject("ReplayPlayer").addComponent<tamrix::ReplayPlayer>().replay = std::move(*watched);
  return true;
}

// ---- run modes ------------------------------------------------------------------------------
// Each steps the engine until its end, counts the frames into `ran` and gives the exit code.

// The bot plays: headless, its last game over ends the run; in a window it plays on until
// closed. With --check, a broken rule of the game ends it with 3.
int runDemo(tamrix::Engine& engine, const tamrix::CommandLine& o, std::int64_t& ran) {
  tamrix::DemoBot bot(o.games);
  const auto listing = tamrix::TemplateListing::list();
  bool started = false;
  while (!engine.quitRequested() && (o.frames < 0 || ran < o.frames) && !(o.headless && bot.finished())) {
    bot.beforeFrame(engine);
    engine.step();
    ++ran;
    if (!o.check) continue;
    const tamrix::TamrixGameManager* gm = tamrix::TamrixGameManager::instance.get();
    if (!started && gm && gm->gameState == tamrix::TamrixGameManager::GameState::game &&
        tamrix::ScoreHandler::instance) {
      started = true;
      reportGameStart();
    }
    if (const std::string why = tamrix::brokenGameRule(listing); !why.empty()) {
      std::fprintf(stderr, "tamrix: frame %lld: %s\n", static_cast<long long>(ran), why.c_str());
      return 3;
    }
  }
  return 0;
}

// Until the first frame of the scene asked for (--quit-in-scene) has been drawn; 1 when the
// frames ran out before it.
int runUntilScene(tamrix::Engine& engine, const tamrix::CommandLine& o, std::int64_t& ran) {
  bool reached = false;
  while (!engine.quitRequested() && (o.frames < 0 || ran < o.frames)) {
    reached = engine.scenes().activeSceneName() == o.quitInScene;
    engine.step();
    ++ran;
    if (reached) break;  // its first frame has been drawn
  }
  if (reached || engine.quitRequested()) return 0;
  std::fprintf(stderr, "tamrix: scene %s not reached in %lld frames\n", o.quitInScene.c_str(),
               static_cast<long long>(ran));
  return 1;
}

// A player's run (or a count of frames): until quit.
int runPlay(tamrix::Engine& engine, const tamrix::CommandLine& o, std::int64_t& ran) {
  ran = engine.run(o.frames);
  return 0;
}

// After a run that ended well: the last frame saved if asked for, and headless the frames ran.
int finishRun(tamrix::Engine& engine, const tamrix::CommandLine& o, std::int64_t ran) {
  int rc = 0;
  if (!o.screenshot.empty()) {
    if (engine.backendAs<tamrix::SdlBackend>()->saveFrame(o.screenshot)) {
      std::printf("tamrix: wrote the last frame to %s\n", o.screenshot.c_str());
    } else {
      rc = 1;  // the line saying why is in the log
    }
  }
  if (o.headless)
    std::printf("tamrix: ran %lld frames headless (%.2f s of game time)\n", static_cast<long long>(ran),
                engine.time().time());
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  tamrix::CommandLineResult parsed = tamrix::parseCommandLine(argc, argv);
  std::fputs(parsed.output.c_str(), stdout);
  std::fputs(parsed.errors.c_str(), stderr);
  if (!parsed.run) return parsed.exitCode;
  tamrix::CommandLine& o = parsed.options;
  // First, so that a signal during start-up already ends the run.
  tamrix::StopSignals stopSignals;
  tamrix::setLogVerbose(o.verbose);
  if (!o.verifyFile.empty()) return verifyReplay(o);
  std::optional<tamrix::Replay> watched;
  if (!o.replayFile.empty()) {
    if (o.headless) {
      o.verifyFile = o.replayFile;
      return verifyReplay(o);
    }
    // Checked before a window opens: a bad file gets its line and nothing else happens.
    watched = readWatchedReplay(o.replayFile);
    if (!watched) return 2;
    o.sceneName = tamrix::kGameSceneName;
  }
  if (!o.seedGiven) o.seed = launchSeed();
  tamrix::logLine("tamrix: seed " + std::to_string(o.seed) + " (play the same pieces again with --seed " +
                  std::to_string(o.seed) + ")");
  if (o.checkStore) return checkStore(o);
  // Store pictures show the game unless another scene is asked for.
  if (!o.storeScreenshots.empty() && !o.sceneGiven) o.sceneName = tamrix::kGameSceneName;

  auto backend = openBackend(o);
  if (!backend) return 1;
  tamrix::installCurlHttpClient();
  if (o.headless && o.frames < 0 && !o.demo) o.frames = o.quitInScene.empty() ? kHeadlessFrames : kQuitInSceneFrames;
  if (!o.screenshot.empty()) backend->setCaptureFrames(true);

  tamrix::EngineOptions options;
  options.seed = o.seed;
  std::string scratch;
  options.dataDir = dataFolder(o, *backend, watched.has_value(), scratch);
  // Gone however the run ends, after the engine (declared below) has written into it.
  const tamrix::ScopeExit removeScratch([&scratch] {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  });
  options.backend = std::move(backend);
  tamrix::Engine engine(std::move(options));
  engine.addModule(stopSignals);
  if (!startScene(engine, o, watched)) return 2;
  tamrix::TakeScreenshot* storeTool = o.storeScreenshots.empty() ? nullptr : &addStoreScreenshots(engine, o);
  if (storeTool && o.headless) {
    const int rc = runStoreScreenshots(engine, *storeTool, o.storeScreenshots);
    engine.shutdown();
    return rc;
  }

  std::int64_t ran = 0;
  const int rc = o.demo                   ? runDemo(engine, o, ran)
                 : !o.quitInScene.empty() ? runUntilScene(engine, o, ran)
                                          : runPlay(engine, o, ran);
  engine.shutdown();
  return rc != 0 ? rc : finishRun(engine, o, ran);
}
