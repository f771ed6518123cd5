#include "platform/engine/engine.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/settings/settings_store.h"
#include "platform/task/task_scheduler.h"

namespace tamrix {
namespace {

Engine* g_current = nullptr;

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

// The home folder the password database gives this account, or "".
std::string accountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}

}  // namespace

std::string userDataFolder(const std::string& app) {
  if (std::string base = envOr("XDG_DATA_HOME", ""); !base.empty()) return base + "/" + app;
  if (std::string home = envOr("HOME", ""); !home.empty()) return home + "/.local/share/" + app;
  // Started without the usual environment (a service, `env -i`): the account's own home,
  // not wherever the program happens to run.
  const std::string home = accountHome();
  std::string folder = home.empty() ? "./" + app : home + "/.local/share/" + app;
  logLine("settings: HOME and XDG_DATA_HOME are not set; the data is kept under " + folder);
  return folder;
}

std::string Backend::prefPath() const { return userDataFolder("tamrix"); }

std::string Backend::basePath() const {
  std::error_code ec;
  // On Linux this link points at the running program's file. If it cannot be read, the working
  // directory is used.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      backend_(options.backend ? std::move(options.backend) : std::make_unique<NullBackend>()) {
  previous_ = g_current;
  g_current = this;
  Random::seed(options.seed);
  Resources::initRoot(backend_->basePath());

  std::string dir = options.dataDir.empty() ? SettingsStore::defaultDirectory(backend_->prefPath()) : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  settings_ = std::make_unique<SettingsStore>(dir, options.settingsWriterThread && backend_->threadsAvailable(),
                                              backend_->dataCommit());
  tasks_ = std::make_unique<TaskScheduler>(time_);
  scenes_ = std::make_unique<SceneManager>();
  scene_ = std::make_unique<Scene>(this);
  modules_.push_back(backend_.get());
}

Engine::~Engine() {
  g_current = this;
  scene_.reset();  // components may still reach modules, tasks and settings while going
  // Unregistered before owned_ is cleared, so modules_ keeps no pointer to a module that is gone.
  for (auto& m : owned_) removeModule(*m);
  owned_.clear();
  shutdown();
  tasks_.reset();
  g_current = previous_;
}

Engine& Engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

bool Engine::quitRequested() const { return quit_ || backend_->quitRequested(); }

void Engine::addModule(EngineModule& module) { modules_.push_back(&module); }

void Engine::removeModule(EngineModule& module) {
  modules_.erase(std::remove(modules_.begin(), modules_.end(), &module), modules_.end());
}

void Engine::retireOwnedModule(EngineModule& module) {
  // Asking twice for the same module queues it once.
  if (std::find(retiring_.begin(), retiring_.end(), &module) == retiring_.end()) retiring_.push_back(&module);
}

void Engine::takeRetirements() {
  // Takes the queue and empties it in one move, so a request made during the loop waits for the
  // next call.
  for (EngineModule* m : std::exchange(retiring_, {})) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& o) { return o.get() == m; });
    // Ownership is tested first: a pointer no longer in owned_ is not followed.
    if (it == owned_.end() || !m->idle()) continue;  // in use again
    removeModule(*m);
    owned_.erase(it);
  }
}

// By index: a hook may add a module (a first collider, a first audio source).
template <class F>
void Engine::forEachModule(F&& f) {
  // The size is read again on each turn, so a module added by a hook is visited in the same pass.
  // Removing one here would shift the indices and skip its neighbour, which is why retirement is
  // queued.
  for (std::size_t i = 0; i < modules_.size(); ++i) f(*modules_[i]);
}

void Engine::step() {
  g_current = this;
  forEachModule([this](EngineModule& m) { m.pollEvents(*this); });
  input_.beginFrame();
  time_.advance(backend_->frameDelta());
  scene_->runStart();

  // Physics runs in whole fixed steps of game time; a long frame catches up at most a few.
  fixedAccumulator_ += time_.deltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= kFixedStep - 1e-6) {
    fixedAccumulator_ -= kFixedStep;
    if (steps++ < 8) forEachModule([this](EngineModule& m) { m.fixedStep(*this, kFixedStep); });
  }

  scene_->runUpdate();
  tasks_->resumeFrameWaits();
  scene_->runLateUpdate();
  forEachModule([this](EngineModule& m) { m.afterLateUpdate(*this); });
  // End-of-frame tasks run before drawing, so what they move (a dragged piece following
  // the finger read this frame) is drawn in this same frame.
  tasks_->resumeEndOfFrame();
  forEachModule([this](EngineModule& m) { m.render(*this); });
  forEachModule([this](EngineModule& m) { m.endFrame(*this); });
  scene_->freeDestroyed();
  takeRetirements();
  scenes_->applyPending(*scene_);
  settings_->frameFlush();
  backend_->pace(*this);
}

std::int64_t Engine::run(std::int64_t maxFrames) {
  std::int64_t n = 0;
  // A negative maxFrames sets no limit, and 0 returns without a frame. A quit request is noticed
  // between frames, so the current one is finished.
  while (!quitRequested() && (maxFrames < 0 || n < maxFrames)) {
    step();
    ++n;
  }
  return n;
}

void Engine::setApplicationPaused(bool paused) {
  g_current = this;
  if (paused) {
    settings_->flushNow();
    input_.cancelAllTouches();
  }
  scene_->broadcastApplicationPause(paused);
  // A second flush, for settings that the pause handlers have just changed.
  if (paused) settings_->flushNow();
}

void Engine::setApplicationFocused(bool focused) {
  g_current = this;
  if (!focused) {
    // The release of a held button may go to the window that took the focus.
    input_.cancelAllTouches();
    settings_->flushNow();
  }
  scene_->broadcastApplicationFocus(focused);
}

// Works once; the destructor calls it too, so an earlier explicit call makes that one do nothing.
void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (settings_) settings_->flushNow();
}

}  // namespace tamrix
