#pragma once
// Sprites from assets/sprites/<name>.png, with an optional <name>.json beside it:
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
// Cached by file path. A missing or undecodable sprite logs "sprite not found: <path>" once
// and gives an invalid sprite (isValid() == false); nothing throws.
#include <string>

#include "platform/render/sprite.h"

namespace tamrix {

SpritePtr loadSprite(const std::string& name);
// The same from another assets folder: loadSpriteIn("ui", "icon_play") reads
// assets/ui/icon_play.png (and its .json).
SpritePtr loadSpriteIn(const std::string& folder, const std::string& name);
void clearSpriteCache();

}  // namespace tamrix
