#pragma once
// Image: a sprite (or a solid colour without one) stretched over the rectangle. Filled
// images show a fraction of it, cut horizontally, vertically or as a pie, drawn as
// triangles.
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace tamrix {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum FillOrigin : int {
  OriginLeft = 0,
  OriginRight = 1,  // Horizontal
  OriginBottom = 0,
  OriginTop = 1,  // Vertical
  Origin360Bottom = 0,
  Origin360Right = 1,
  Origin360Top = 2,
  Origin360Left = 3,  // Radial360
};

class Image : public ComponentOf<Image, Graphic> {
 public:
  SpritePtr sprite;
  bool preserveAspect = false;  // shrink to the sprite's aspect, centred
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1

  void draw(const GraphicPlacement& where, DrawList& out) override;

  // The filled part as triangles in the unit square (x right, y up): three points each.
  // Exposed so the geometry can be checked without drawing.
  static std::vector<Vec2> fillTriangles(FillMethod method, int origin, bool clockwise, float amount);
};

}  // namespace tamrix
