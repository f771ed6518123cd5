/*
 * Flips the shared sound flag on a click and picks the button's icon from it, at start and after
 * each click.
 */
#include "audio/sound_button.h"

#include "audio/sound_icon.h"
#include "audio/sounds_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"

namespace tamrix {

void SoundButton::awake() { button = sceneObject().getComponent<Button>(); }

void SoundButton::start() { show(SoundsManager::audioEnabled ? musicON : musicOFF); }

void SoundButton::OnClick() {
  SoundsManager::ToggleAudio();
  // Read after the toggle, so the icon matches the new state.
  show(SoundsManager::audioEnabled ? musicON : musicOFF);
}

void SoundButton::show(const SpritePtr& icon) {
  if (button) showButtonIcon(*button, icon);
}

void SoundButton::remap(const CloneMap& map) { map.remap(button); }

}  // namespace tamrix
