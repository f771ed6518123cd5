#include "board/block_sprites.h"

#include "platform/render/sprite.h"
#include "platform/resources/resources.h"

namespace tamrix {

SpritePtr loadBoardSprite(const char* name) { return Resources::loadSprite(name); }

}  // namespace tamrix
