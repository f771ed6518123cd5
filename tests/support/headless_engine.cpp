#include "support/headless_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log/log.h"

namespace tamrix::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tamrix-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

TempDir::~TempDir() {
  if (keep_) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

HeadlessEngine::HeadlessEngine(HarnessOptions options)
    : dataDir_(options.dataDir.empty() ? temp_.path() : options.dataDir), dt_(options.dt) {
  setLogToStderr(false);
  clearLog();
  auto clock = std::make_unique<ManualClock>();
  clock_ = clock.get();
  EngineOptions eo;
  eo.dataDir = dataDir_;
  eo.seed = options.seed;
  eo.backend = std::make_unique<NullBackend>(options.dt);
  eo.clock = std::move(clock);
  engine_ = std::make_unique<Engine>(std::move(eo));
}

HeadlessEngine::~HeadlessEngine() { engine_.reset(); }

void HeadlessEngine::buildScene(const std::string& name, SceneBuilder build) {
  engine_->scenes().registerScene(name, std::move(build));
  loadScene(name);
}

void HeadlessEngine::loadScene(const std::string& name) { engine_->scenes().loadNow(scene(), name); }

void HeadlessEngine::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->advance(dt_);
    engine_->step();
  }
}

void HeadlessEngine::stepSeconds(double seconds) {
  step(static_cast<int>(std::ceil(seconds / dt_ - 1e-9)));
}

std::vector<std::string> HeadlessEngine::log() { return logLines(); }

bool HeadlessEngine::logged(const std::string& line) { return loggedCount(line) > 0; }

int HeadlessEngine::loggedCount(const std::string& line) {
  auto lines = logLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace tamrix::test
