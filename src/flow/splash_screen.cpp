#include "flow/splash_screen.h"

#include "platform/scene_loading/scene_manager.h"
#include "platform/scene_loading/scenes.h"
#include "platform/time/time.h"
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
  // A slow network must not keep the player on the splash: past the limit the game starts
  // in the default art and takes the skin when it comes.
  for (float held = 0; holdActivation && holdActivation() && held < maxHoldSeconds; held += Time::deltaTime())
    co_await nextFrame();
  op->allowSceneActivation = true;
}

}  // namespace tamrix
