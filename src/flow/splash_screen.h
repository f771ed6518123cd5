#pragma once
// SplashScreen: loads the game scene in the background while the splash shows a loading
// bar, and lets the loaded scene become active only after a least time on screen.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class AsyncSceneLoad;
class Image;

class SplashScreen : public ComponentOf<SplashScreen> {
 public:
  std::string sceneToLoadName;
  float minLoadingSeconds = 0;  // game time
  Ref<Image> loadingBar;        // a filled image; its fill amount follows the progress
  // While true after the least time, the loaded scene keeps waiting (the chosen block skin
  // still on its way), for at most maxHoldSeconds more; empty: no wait.
  std::function<bool()> holdActivation;
  float maxHoldSeconds = 10;  // game time

  void start() override;
  void update() override;
  void remap(const CloneMap& map) override;

  FrameTask LoadingRoutine();

  // The running load, or nullptr before it has started.
  const AsyncSceneLoad* loading() const { return loadingOperation.get(); }

 private:
  std::shared_ptr<AsyncSceneLoad> loadingOperation;
};

}  // namespace tamrix
