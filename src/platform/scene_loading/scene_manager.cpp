/*
 * Registers scenes by name and loads them by index. The loadScene calls only record what is wanted
 * and applyPending carries it out, so a component can ask for a load without its scene being torn
 * down during the call. A direct request takes priority and drops a background one, while loadNow
 * skips the queue and loads at once.
 */
#include "platform/scene_loading/scene_manager.h"

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"

namespace tamrix {

void SceneManager::registerScene(std::string name, SceneBuilder build, std::vector<ScenePrepareStep> prepare) {
  scenes_.push_back({std::move(name), std::move(build), std::move(prepare)});
}

int SceneManager::buildIndex(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::loadScene(const std::string& name) {
  const int index = buildIndex(name);
  if (index < 0) {
    logLine("scene not found: " + name);
    return;
  }
  // A later request replaces an earlier one; an unknown name leaves it standing.
  pending_ = index;
}

void SceneManager::loadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    logLine("scene index out of range: " + std::to_string(index));
    return;
  }
  pending_ = index;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->sceneIndex_ = buildIndex(name);
  if (op->sceneIndex_ < 0) {
    logLine("scene not found: " + name);
    return op;  // never completes, as nothing can be loaded
  }
  async_ = op;
  return op;
}

bool SceneManager::loadNow(Scene& scene, const std::string& name) {
  const int index = buildIndex(name);
  if (index < 0) {
    logLine("scene not found: " + name);
    return false;
  }
  for (auto& step : scenes_[static_cast<std::size_t>(index)].prepare) step();
  activate(scene, index);
  return true;
}

void SceneManager::applyPending(Scene& scene) {
  if (async_ && pending_ < 0) {
    AsyncSceneLoad& op = *async_;
    const auto& steps = scenes_[static_cast<std::size_t>(op.sceneIndex_)].prepare;
    if (op.stepsDone_ < steps.size()) {
      steps[op.stepsDone_++]();  // one preparation step per frame keeps frames short
    }
    // Preparation fills the first 0.9: with 4 steps, one done gives 0.225. Progress then holds at
    // 0.9 until activation is allowed, and an empty list goes straight there without dividing by
    // zero.
    op.progress_ = steps.empty() ? 0.9f : 0.9f * static_cast<float>(op.stepsDone_) / static_cast<float>(steps.size());
    if (op.stepsDone_ == steps.size() && op.allowSceneActivation) {
      // async_ is emptied first so that a background load requested while the new scene builds is
      // not lost, and keep holds the object that op refers to.
      auto keep = std::move(async_);
      activate(scene, op.sceneIndex_);
      op.progress_ = 1.0f;
      op.done_ = true;
    }
    return;
  }
  if (pending_ < 0) return;
  const int index = pending_;
  // Cleared before activate, so a load requested during the build stays for the next call.
  pending_ = -1;
  async_.reset();  // a direct load supersedes a background one
  activate(scene, index);
}

void SceneManager::activate(Scene& scene, int index) {
  scene.clearForLoad();
  const Entry& e = scenes_[static_cast<std::size_t>(index)];
  activeName_ = e.name;
  activeIndex_ = index;
  scene.beginBuild();
  e.build(scene);
  scene.endBuild();
  Resources::releaseUnusedSprites();
}

}  // namespace tamrix
