#pragma once
// The block sprites and the skin they are drawn in. Everything that draws a block (board
// cells, lit and shadow cells, pieces, the clearing fling, the menu logo) gets its sprite
// here. The sprite handed out for a name is shared and repainted in place when the skin
// changes, so a new skin shows at once everywhere, piece templates and clones included.
// A skin changes pixels only: sprite, piece and template names stay, so saved games never
// depend on it.
#include <string>

#include "platform/render/sprite.h"

namespace tamrix {

inline constexpr const char* kBlockSpriteName = "fangkuai1";
inline constexpr const char* kLitBlockSpriteName = "fangkuai1_light";
inline constexpr const char* kGreatSpriteName = "great";

// The live sprite of a block name, drawn in the current skin.
SpritePtr loadBoardSprite(const std::string& name);

// The block sprite a piece template's squares are drawn with (its "sprite"), read once per
// template; the plain block for a name with no readable template.
std::string templateBlockSpriteName(const std::string& templateName);

class BlockSkins {
 public:
  // The skin of the plain art in assets/sprites; every other skin is assets/skins/<skin>/,
  // holding the same sprite names at the same world size.
  static constexpr const char* kDefault = "classic";

  // One skin's own sprite, unaffected by the current skin (shop previews). A name the skin
  // lacks gives the default art's sprite.
  static SpritePtr skinSprite(const std::string& skin, const std::string& name);
  // Draws every block in `skin` from now on; an empty name means the default.
  static void use(const std::string& skin);
  static const std::string& current();
  // The skin whose art the blocks show now: the current one, or the default while its art
  // is away.
  static const std::string& drawn();

  // Art that comes after start-up (the browser fetches the other skins once the game is on
  // screen). While it is away, every skin but the default draws in the default art and its
  // shop preview is the bare card; when it arrives, everything is drawn again in the chosen
  // skin. A failed fetch is logged and leaves the default art. Natively it is always here.
  static void awaitOtherSkins();
  static void otherSkinsArrived();
  static void otherSkinsFailed(const std::string& why);
  // False only for a skin other than the default whose art has not come (or never will).
  static bool hasArt(const std::string& skin);
  // True while the skin's art is on its way (not after a failure).
  static bool awaitingArt(const std::string& skin);
};

}  // namespace tamrix
