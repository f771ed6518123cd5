#pragma once
// Test harness: a real engine with the null backend (or, with video, SDL's software renderer), a fixed frame time, a fixed seed, a
// manual wall clock and a temporary data folder. Tests build or load a scene, step frames
// and inspect the scene, the log and the settings.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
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
  // true: SDL's software renderer on an off-screen surface (frames can be read and saved);
  // false: the null backend, nothing drawn (fast, for logic tests).
  bool video = false;
  // With video: SDL's game controllers are opened (tests plug in virtual ones).
  bool gamepads = false;
  int width = 720;
  int height = 1280;
  // With video: every frame is drawn, also one that shows the same picture again.
  bool drawUnchanged = false;
};

class HeadlessEngine;

// Injects one finger's events at world points (through Camera::main(); screen = world
// without a camera), into the same queue the SDL backend fills.
class TouchInjector {
 public:
  TouchInjector(HeadlessEngine& h, int finger) : h_(&h), finger_(finger) {}
  TouchInjector& began(Vec2 world);
  TouchInjector& moved(Vec2 world);
  TouchInjector& ended(Vec2 world);
  TouchInjector& ended();  // at the last position
  TouchInjector& canceled();

 private:
  void push(InputEvent::Kind kind, Vec2 screen);
  HeadlessEngine* h_;
  int finger_;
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
  // The screen takes a new size, as when a window is resized (video: a new surface).
  void resize(int width, int height);
  // Screen pixels of a world point, and back, through Camera::main().
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  TouchInjector touch(int finger = 0) { return TouchInjector(*this, finger); }

  // Video mode only: the last drawn frame (empty otherwise) and saving it as PNG.
  PixelImage frame();
  bool saveFrame(const std::string& path);
  bool video() const { return video_; }
  void stepSeconds(double seconds);  // whole frames covering at least `seconds`

  SceneObject* findObject(const std::string& name, bool includeInactive = false) {
    return scene().findObject(name, includeInactive);
  }
  template <class T>
  T* find(bool includeInactive = false) {
    return scene().findComponent<T>(includeInactive);
  }

  // Run-wide values above the engine (the game's) that every harness resets: before the
  // engine is made, and once it is. Each game folder's tests link the resets of that folder
  // and those below it (tests/support/*_run_reset.cpp).
  struct RunWideReset {
    void (*beforeEngine)() = [] {};
    void (*afterEngine)() = [] {};
  };
  static std::vector<RunWideReset>& runWideResets();
  // Adds one; true, so that a file's static initializer can register it.
  static bool addRunWideReset(RunWideReset reset) {
    runWideResets().push_back(reset);
    return true;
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
  bool video_ = false;
  friend class TouchInjector;
  std::unordered_map<int, Vec2> lastTouch_;  // screen position per injected finger
};

}  // namespace tamrix::test
