/*
 * Stretches the uvRect part of the texture over the rectangle as one tinted quad.
 */
#include "platform/ui/raw_image.h"

namespace tamrix {

void RawImage::draw(const GraphicPlacement& where, DrawList& out) {
  if (!texture || texture->empty()) return;
  const UiRect& r = where.rect;
  addQuad(where, r.x, r.y, r.width, r.height, texture.get(), uvRect, where.color, out);
}

}  // namespace tamrix
