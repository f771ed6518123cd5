/*
 * Freezes the game by setting the global time scale to 0 while the screen is up. The sound icon is
 * refreshed every update, so a click only toggles the audio state.
 */
#include "screens/pause_gui.h"

#include "audio/sound_icon.h"
#include "audio/sounds_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scenes.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"

namespace tamrix {
void PauseGUI::update() {
  if (soundButton) showSoundState(*soundButton, soundEnabledImage, soundDisabledImage);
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
  // The time scale is static state, not part of the scene, so it returns to 1 before the reload.
  Deactivate(timeScaleBeforePause);
  Scenes::loadScene(Scenes::activeSceneIndex());
}

void PauseGUI::OnSoundButtonClick() { SoundsManager::ToggleAudio(); }

}  // namespace tamrix
