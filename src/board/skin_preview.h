#pragma once
// The shop's picture of a block skin: a few of the skin's blocks on a card that is the same
// for every skin (assets/skins/preview_card.png). Composed from the skin's own block images
// the first time the shop shows it, so nothing of it is read at start-up.
#include <string>

#include "platform/render/sprite.h"

namespace tamrix {

class SkinPreviews {
 public:
  // Pixels per side and per world unit of a preview (1.2 world units at rest).
  static constexpr int kPixels = 360;
  static constexpr float kPixelsPerUnit = 300;

  // The skin's live preview, the same one while any holder keeps it. Its size is right from
  // the start, for laying out the shop; it has no pixels until composeAll() and is the bare
  // card while the skin's art is away.
  static SpritePtr sprite(const std::string& skin);
  // Gives every preview held its picture, if not done yet. Cheap once done.
  static void composeAll();
  // Gives this skin's preview its picture, if it is held and has none yet. The files read
  // stay decoded while another preview held waits, so the card is read once however many
  // frames the previews are composed over.
  static void compose(const std::string& skin);
  // False while the skin's preview is held and still has no picture.
  static bool composed(const std::string& skin);
  // The skins' art has arrived: previews drawn without it are composed again.
  static void artArrived();
};

// One preview made from the files: the card with the skin's blocks, or only the blocks that
// can be read (each missing one logged). withBlocks false gives the bare card.
PixelImage composeSkinPreview(const std::string& skin, bool withBlocks = true);

}  // namespace tamrix
