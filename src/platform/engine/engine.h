#pragma once
// Engine: owns the scene, tasks, time, scenes registry and settings, and runs one frame per
// step() call in a fixed order (see step()). One engine runs at a time; Engine::current()
// reaches it for the static facades (Time, ...).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/input/haptics.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace tamrix {

class Scene;
class SceneManager;
class SettingsStore;
class TaskScheduler;

struct EngineOptions {
  std::string dataDir;               // settings folder; empty: TAMRIX_DATA_DIR, then the backend's
  bool settingsWriterThread = true;  // false: durable writes on the frame thread (so too without threads)
  std::uint64_t seed = 1;
  std::unique_ptr<Backend> backend;  // default: NullBackend at 1/60 s
  std::unique_ptr<Clock> clock;      // default: SystemClock
};

class Engine {
 public:
  static constexpr float kFixedStep = 0.02f;

  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& current();
  static Engine* currentOrNull();

  // One frame: events → input folded into touches → time → start → fixed steps → update →
  // frame tasks → lateUpdate → after-late hooks (audio) → end-of-frame tasks → render →
  // free destroyed → scene loads → settings hand-off → pacing.
  void step();
  // Steps until quit is requested or maxFrames frames have run (negative: no limit).
  std::int64_t run(std::int64_t maxFrames = -1);
  void requestQuit() { quit_ = true; }
  bool quitRequested() const;

  // Background (true) and foreground (false): tells every component; settings are made
  // durable before going to the background.
  void setApplicationPaused(bool paused);
  // The window gained (true) or lost (false) the keyboard focus without going to the
  // background: touches end, settings are made durable, every component is told.
  void setApplicationFocused(bool focused);
  // Quit path: settings made durable, writer joined.
  void shutdown();

  Scene& scene() { return *scene_; }
  TaskScheduler& tasks() { return *tasks_; }
  TimeState& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }
  SettingsStore& settings() { return *settings_; }
  Clock& clock() { return *clock_; }
  InputState& input() { return input_; }
  HapticsRecord& haptics() { return haptics_; }
  Backend& backend() { return *backend_; }
  template <class T>
  T* backendAs() {
    return dynamic_cast<T*>(backend_.get());
  }

  // Modules are not owned; they must outlive their registration.
  void addModule(EngineModule& module);
  void removeModule(EngineModule& module);

  // Modules the engine owns, one per type, made on first use by facilities that need frame
  // hooks only while something uses them (physics, audio). A retirement is taken at the end
  // of the frame, outside every hook loop, and only if the module is still idle() then.
  template <class T>
  T* findOwnedModule() const {
    for (const auto& m : owned_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }
  template <class T>
  T& obtainOwnedModule() {
    if (T* t = findOwnedModule<T>()) return *t;
    owned_.push_back(std::make_unique<T>(*this));
    addModule(*owned_.back());
    return static_cast<T&>(*owned_.back());
  }
  void retireOwnedModule(EngineModule& module);

 private:
  template <class F>
  void forEachModule(F&& f);
  void takeRetirements();

  TimeState time_;
  InputState input_;
  HapticsRecord haptics_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scene> scene_;
  std::vector<EngineModule*> modules_;
  std::vector<std::unique_ptr<EngineModule>> owned_;
  std::vector<EngineModule*> retiring_;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace tamrix
