/*
 * Runs a real engine one frame at a time under the test's control. The constructor clears what an
 * earlier harness left in process-wide state, picks a backend and gives the engine a clock to
 * which it keeps a pointer. step() then moves that clock and the engine on together. Touches go
 * from world to screen points through the main camera and wait in the engine's input queue until a
 * step. The destructor takes the engine down before the data folder goes.
 */
#include "support/headless_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/sdl/png_image_codec.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/announcer.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"

namespace tamrix::test {

TempDir::TempDir() {
  // mkdtemp() replaces the X's in place, so it needs a writable buffer, which afterwards holds the
  // real path.
  std::string tmpl = (std::filesystem::temp_directory_path() / "tamrix-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

TempDir::~TempDir() {
  if (keep_) return;
  // With an error_code, a failed removal is ignored instead of throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// temp_ is declared before dataDir_, so its path already exists when this initializer reads it.
// The temporary folder is made even when the options name another one.
HeadlessEngine::HeadlessEngine(HarnessOptions options)
    : dataDir_(options.dataDir.empty() ? temp_.path() : options.dataDir), dt_(options.dt) {
  setLogToStderr(false);
  clearLog();
  Settings::endScratch();
  setAnnouncer(std::make_unique<Announcer>());  // nothing said by an earlier test
  // Every harness is a fresh start of the application, also for the game's run-wide values.
  for (const RunWideReset& r : runWideResets()) r.beforeEngine();
  auto clock = std::make_unique<ManualClock>();
  // Taken before the clock moves into the engine options: the engine owns it, and step() still
  // needs to advance it.
  clock_ = clock.get();
  EngineOptions eo;
  eo.dataDir = dataDir_;
  eo.seed = options.seed;
  if (options.video) {
    SdlBackendOptions so;
    so.audio = false;
    so.headless = true;
    so.width = options.width;
    so.height = options.height;
    so.headlessDelta = options.dt;
    so.headlessGamepads = options.gamepads;
    so.drawUnchanged = options.drawUnchanged;
    std::string why;
    eo.backend = SdlBackend::create(so, &why);
    if (!eo.backend) {
      std::fprintf(stderr, "harness: %s\n", why.c_str());
      std::abort();
    }
    video_ = true;
  } else {
    installPngImageCodec();  // sprites and PNGs decode without a window too
    eo.backend = std::make_unique<NullBackend>(options.dt);
    // There is no surface to take a size from, so the camera is told directly, as resize() does in
    // this mode.
    Camera::setDisplaySize({static_cast<float>(options.width), static_cast<float>(options.height)});
  }
  eo.clock = std::move(clock);
  engine_ = std::make_unique<Engine>(std::move(eo));
  for (const RunWideReset& r : runWideResets()) r.afterEngine();
}

std::vector<HeadlessEngine::RunWideReset>& HeadlessEngine::runWideResets() {
  // Built on the first call, so static initializers in other source files can register resets
  // whatever order they run in.
  static std::vector<RunWideReset> resets;
  return resets;
}

HeadlessEngine::~HeadlessEngine() {
  // The engine goes first, while its data folder still exists: temp_ is a member and is removed
  // only after this body.
  engine_.reset();
  // The leaderboard file is written off the frame thread: done before the folder goes. The
  // service outlives the harness, so a leaderboard left open would cover the next game's
  // board in the same process.
  if (auto* games = dynamic_cast<LocalGamesService*>(&Services::games())) {
    games->flush();
    games->closeLeaderboard();
  }
}

void HeadlessEngine::buildScene(const std::string& name, SceneBuilder build) {
  engine_->scenes().registerScene(name, std::move(build));
  loadScene(name);
}

void HeadlessEngine::loadScene(const std::string& name) { engine_->scenes().loadNow(scene(), name); }

void HeadlessEngine::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the frame runs, so wall time and frame time have both advanced by dt_
    // within it.
    clock_->advance(dt_);
    engine_->step();
  }
}

void HeadlessEngine::resize(int width, int height) {
  if (auto* sdl = engine_->backendAs<SdlBackend>()) {
    if (!sdl->resizeSurface(width, height)) std::abort();
    return;
  }
  Camera::setDisplaySize({static_cast<float>(width), static_cast<float>(height)});
}

// The small tolerance absorbs rounding in the division: at 1/60, 0.05 s stays 3 frames even if the
// quotient lands a hair above 3, while 0.06 s (3.6) becomes 4.
void HeadlessEngine::stepSeconds(double seconds) { step(static_cast<int>(std::ceil(seconds / dt_ - 1e-9))); }

Vec2 HeadlessEngine::worldToScreen(Vec2 world) const {
  Camera* cam = Camera::main();
  return cam ? cam->worldToScreen(world) : world;
}

Vec2 HeadlessEngine::screenToWorld(Vec2 screen) const {
  Camera* cam = Camera::main();
  return cam ? cam->screenToWorld(screen).xy() : screen;
}

PixelImage HeadlessEngine::frame() {
  auto* sdl = engine_->backendAs<SdlBackend>();
  return sdl ? sdl->lastFrame() : PixelImage{};
}

bool HeadlessEngine::saveFrame(const std::string& path) {
  auto* sdl = engine_->backendAs<SdlBackend>();
  return sdl && sdl->saveFrame(path);
}

// The position is kept in the harness, so a new injector for the same finger continues the touch.
// It is kept in screen pixels, so ended() without a point and canceled() use the same pixel even
// if the camera has moved since.
void TouchInjector::push(InputEvent::Kind kind, Vec2 screen) {
  h_->lastTouch_[finger_] = screen;
  h_->engine().input().push({kind, finger_, screen});
}

TouchInjector& TouchInjector::began(Vec2 world) {
  push(InputEvent::Kind::FingerDown, h_->worldToScreen(world));
  return *this;
}
TouchInjector& TouchInjector::moved(Vec2 world) {
  push(InputEvent::Kind::FingerMove, h_->worldToScreen(world));
  return *this;
}
TouchInjector& TouchInjector::ended(Vec2 world) {
  push(InputEvent::Kind::FingerUp, h_->worldToScreen(world));
  return *this;
}
TouchInjector& TouchInjector::ended() {
  push(InputEvent::Kind::FingerUp, h_->lastTouch_[finger_]);
  return *this;
}
TouchInjector& TouchInjector::canceled() {
  push(InputEvent::Kind::FingerCancel, h_->lastTouch_[finger_]);
  return *this;
}

std::vector<std::string> HeadlessEngine::log() { return logLines(); }

bool HeadlessEngine::logged(const std::string& line) { return loggedCount(line) > 0; }

// Counts whole lines that are equal to this one; a line that merely contains it does not count.
int HeadlessEngine::loggedCount(const std::string& line) {
  auto lines = logLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace tamrix::test
