#include "audio/button_sound_player.h"

#include "audio/sounds_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"

namespace tamrix {

void ButtonSoundPlayer::start() {
  if (SoundsManager::instance) {
    // Reached through instance when clicked, so a click never touches a manager that is gone.
    playSound = [] {
      if (SoundsManager* s = SoundsManager::instance.get()) s->PlayButtonSound();
    };
    button = sceneObject().getComponent<Button>();
    if (button) button->onClick.addListener(playSound);
  }
  setEnabled(false);
}

}  // namespace tamrix
