/*
 * Forwards each static call to the current engine's scene manager and keeps no state of its own.
 */
#include "platform/scene_loading/scenes.h"

#include "platform/engine/engine.h"
#include "platform/scene_loading/scene_manager.h"

namespace tamrix {
namespace {
// Asked for anew on every call, never cached.
SceneManager& manager() { return Engine::current().scenes(); }
}  // namespace

void Scenes::loadScene(const std::string& name) { manager().loadScene(name); }
void Scenes::loadScene(int index) { manager().loadScene(index); }
std::shared_ptr<AsyncSceneLoad> Scenes::loadSceneAsync(const std::string& name) {
  return manager().loadSceneAsync(name);
}
const std::string& Scenes::activeSceneName() { return manager().activeSceneName(); }
int Scenes::activeSceneIndex() { return manager().activeSceneIndex(); }
void Scenes::reloadActiveScene() {
  SceneManager& m = manager();
  // An ordinary load request by name, so a later one in the same frame replaces it.
  m.loadScene(m.activeSceneName());
}

}  // namespace tamrix
