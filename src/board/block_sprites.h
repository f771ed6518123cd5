#pragma once
// The board's block sprites, loaded by name when used.
#include "platform/render/sprite.h"

namespace tamrix {

inline constexpr const char* kBlockSpriteName = "fangkuai1";
inline constexpr const char* kLitBlockSpriteName = "fangkuai1_light";
inline constexpr const char* kGreatSpriteName = "great";

SpritePtr loadBoardSprite(const char* name);

}  // namespace tamrix
