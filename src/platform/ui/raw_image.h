#pragma once
// RawImage: any image (a render target, a captured frame) stretched over the rectangle.
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace tamrix {

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  std::shared_ptr<PixelImage> texture;  // none: nothing is drawn (still a raycast target)
  RectF uvRect{0, 0, 1, 1};             // part of the image shown, 0..1, top-left origin

  void draw(const GraphicPlacement& where, DrawList& out) override;
};

}  // namespace tamrix
