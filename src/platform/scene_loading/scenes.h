#pragma once
// Scenes: static access to the running engine's scene registry, as game code reaches it.
// Loads take effect at the end of the frame.
#include <memory>
#include <string>

namespace tamrix {

class AsyncSceneLoad;

class Scenes {
 public:
  static void loadScene(const std::string& name);
  static void loadScene(int index);
  static std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
  static const std::string& activeSceneName();
  static int activeSceneIndex();
  // Loads the running scene again.
  static void reloadActiveScene();
};

}  // namespace tamrix
