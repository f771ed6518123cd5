#include "board/block_sprites.h"

#include "platform/render/sprite_loader.h"

namespace tamrix {

SpritePtr loadBoardSprite(const char* name) { return loadSprite(name); }

}  // namespace tamrix
