#pragma once
// Test harness: a real engine with the null backend, a fixed frame time, a fixed seed, a
// manual wall clock and a temporary data folder. Tests build or load a scene, step frames
// and inspect the scene, the log and the settings.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scenes/scene_manager.h"
#include "platform/settings/settings_store.h"

namespace tamrix::test {

// A fresh temporary folder, removed with the object unless kept.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  void keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

struct HarnessOptions {
  std::uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::string dataDir;  // empty: a temporary folder owned by the harness
};

class HeadlessEngine {
 public:
  explicit HeadlessEngine(HarnessOptions options = {});
  ~HeadlessEngine();

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  SettingsStore& settings() { return engine_->settings(); }
  ManualClock& clock() { return *clock_; }
  const std::string& dataDir() const { return dataDir_; }

  // Registers a scene and makes it the running one now (awake/onEnable ran on return).
  void buildScene(const std::string& name, SceneBuilder build);
  void loadScene(const std::string& name);

  void step(int frames = 1);
  void stepSeconds(double seconds);  // whole frames covering at least `seconds`

  SceneObject* findObject(const std::string& name, bool includeInactive = false) {
    return scene().findObject(name, includeInactive);
  }
  template <class T>
  T* find(bool includeInactive = false) {
    return scene().findComponent<T>(includeInactive);
  }

  static std::vector<std::string> log();
  static bool logged(const std::string& line);
  static int loggedCount(const std::string& line);

 private:
  TempDir temp_;
  std::string dataDir_;
  double dt_;
  ManualClock* clock_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tamrix::test
