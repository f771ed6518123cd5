#include "flow/splash_screen.h"

#include "platform/scenes/scene_manager.h"
#include "platform/scenes/scenes.h"
#include "platform/ui/image.h"

namespace tamrix {

void SplashScreen::start() { startTask(LoadingRoutine()); }

void SplashScreen::update() {
  if (loadingOperation && loadingBar) loadingBar->fillAmount = loadingOperation->progress();
}

void SplashScreen::remap(const CloneMap& map) { map.remap(loadingBar); }

FrameTask SplashScreen::LoadingRoutine() {
  // The operation is shared with the scene manager, so holding it here outlives the splash.
  std::shared_ptr<AsyncSceneLoad> op = Scenes::loadSceneAsync(sceneToLoadName);
  loadingOperation = op;
  op->allowSceneActivation = false;
  co_await waitSeconds(minLoadingSeconds);
  op->allowSceneActivation = true;
}

}  // namespace tamrix
