#include "screens/pause_gui.h"

#include "platform/scene/scene_object.h"
#include "platform/scenes/scenes.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "audio/sounds_manager.h"

namespace tamrix {
namespace {

Image* imageOf(const Button& button) {
  if (auto* target = dynamic_cast<Image*>(button.targetGraphic.get())) return target;
  return button.sceneObject().getComponent<Image>();
}

}  // namespace

void PauseGUI::update() {
  if (!soundButton) return;
  if (Image* icon = imageOf(*soundButton)) icon->sprite = SoundsManager::audioEnabled ? soundEnabledImage : soundDisabledImage;
}

void PauseGUI::remap(const CloneMap& map) { map.remap(soundButton); }

void PauseGUI::Activate() {
  timeScaleBeforePause = Time::timeScale();
  Time::setTimeScale(0);
  sceneObject().setActive(true);
}

void PauseGUI::Deactivate(float /*newTimeScale*/) {
  Time::setTimeScale(1);
  sceneObject().setActive(false);
}

void PauseGUI::OnCloseButtonClick() { Deactivate(timeScaleBeforePause); }

void PauseGUI::onHomeButtonClick() {
  Deactivate(timeScaleBeforePause);
  Scenes::loadScene(Scenes::activeSceneIndex());
}

void PauseGUI::OnSoundButtonClick() { SoundsManager::ToggleAudio(); }

}  // namespace tamrix
