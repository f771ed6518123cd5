#pragma once
// The icon of a sound control: the image of the button (its target graphic, else its own
// image) shows the on or off sprite.
#include "platform/render/sprite.h"

namespace tamrix {

class Button;

void showButtonIcon(const Button& button, const SpritePtr& icon);
// The mute flag's state: `on` while sound is enabled, `off` otherwise.
void showSoundState(const Button& button, const SpritePtr& on, const SpritePtr& off);

}  // namespace tamrix
