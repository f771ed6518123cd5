#pragma once
// SceneManager: scenes registered by name in build order, each built by a function.
// Loads take effect at the end of the frame; several requests in one frame merge into the
// last. An asynchronous load runs the scene's preparation steps one per frame, reports
// progress up to 0.9, and activates once allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tamrix {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;
using ScenePrepareStep = std::function<void()>;

class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int sceneIndex_ = -1;
  std::size_t stepsDone_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  void registerScene(std::string name, SceneBuilder build, std::vector<ScenePrepareStep> prepare = {});
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int buildIndex(const std::string& name) const;  // -1 when unknown

  // Unknown names and indices log one line and change nothing.
  void loadScene(const std::string& name);
  void loadScene(int index);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
  // Outside the frame loop (start-up, tests): replace the scene now.
  bool loadNow(Scene& scene, const std::string& name);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }

  // Called by the engine at the end of every frame.
  void applyPending(Scene& scene);

 private:
  struct Entry {
    std::string name;
    SceneBuilder build;
    std::vector<ScenePrepareStep> prepare;
  };
  void activate(Scene& scene, int index);

  std::vector<Entry> scenes_;
  int pending_ = -1;
  std::shared_ptr<AsyncSceneLoad> async_;
  std::string activeName_;
  int activeIndex_ = -1;
};

}  // namespace tamrix
