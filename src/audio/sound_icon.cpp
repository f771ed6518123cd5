/*
 * Puts a sprite on a button's image, either one the caller gives or one chosen by the sound flag.
 */
#include "audio/sound_icon.h"

#include "audio/sounds_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tamrix {

void showButtonIcon(const Button& button, const SpritePtr& icon) {
  // A null or non-Image target casts to null, so the button's own object is tried next.
  Image* image = dynamic_cast<Image*>(button.targetGraphic.get());
  if (!image) image = button.sceneObject().getComponent<Image>();
  if (image) image->sprite = icon;
}

void showSoundState(const Button& button, const SpritePtr& on, const SpritePtr& off) {
  showButtonIcon(button, SoundsManager::audioEnabled ? on : off);
}

}  // namespace tamrix
