/*
 * Opens and closes the how-to-play screen, holding game time at zero in between, and keeps the
 * sound icon in step with the mute state. Both click handlers that leave the screen go through
 * Deactivate, which sets time running again.
 */
#include "tutorial/tutorial_gui.h"

#include "audio/sound_icon.h"
#include "audio/sounds_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scenes.h"
#include "platform/settings/settings.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"

namespace tamrix {

void TutorialGUI::update() {
  // Every frame, so a change made on another screen shows here too.
  if (soundButton) showSoundState(*soundButton, soundEnabledImage, soundDisabledImage);
}

void TutorialGUI::remap(const CloneMap& map) { map.remap(soundButton); }

void TutorialGUI::Activate() {
  // Stored on opening rather than on closing, so ShowIfNeverAppeared stays quiet from here on
  // however the screen is left.
  Settings::set(tutorialShownPrefString, 1);
  Time::setTimeScale(0);
  sceneObject().setActive(true);
  update();  // the icon is right from the first drawn frame
}

void TutorialGUI::Deactivate() {
  Time::setTimeScale(1);
  sceneObject().setActive(false);
}

void TutorialGUI::OnCloseButtonClick() { Deactivate(); }

void TutorialGUI::onHomeButtonClick() {
  Scenes::loadScene(Scenes::activeSceneIndex());
  Deactivate();
}

void TutorialGUI::OnSoundButtonClick() {
  SoundsManager::ToggleAudio();
  update();
}

bool TutorialGUI::tutorialShown() const { return Settings::get(tutorialShownPrefString, 0) != 0; }

void TutorialGUI::ShowIfNeverAppeared() {
  if (!tutorialShown()) Activate();
}

}  // namespace tamrix
