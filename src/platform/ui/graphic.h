#pragma once
// Graphic: the base of widgets that draw (Image, RawImage, Text). Its rectangle is the
// object's RectTransform; its colour is multiplied by a button's tint and the alpha of
// the CanvasGroups above it.
#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/scene_graph/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_element.h"

namespace tamrix {

class Canvas;

// Where one graphic lands this frame: its local rectangle and the map to screen pixels.
struct GraphicPlacement {
  Affine2 toScreen;         // local (pivot-relative, canvas units, y up) -> screen pixels (y down)
  UiRect rect;              // the graphic's rectangle in local units
  float canvasScale = 1;    // screen pixels per canvas unit
  int minFontSize = 0;      // the canvas's smallest text size, canvas units
  float textScale = 1;      // the canvas's text growth (Canvas::textScale)
  Color color{1, 1, 1, 1};  // colour with tint and group alpha applied
  DrawLayer layer = DrawLayer::Overlay;
  int sortingOrder = 0;
};

class Graphic : public UiElement {
 public:
  UiKind uiKind() const override { return UiKind::Graphic; }
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // The multiply a Button puts on its target graphic (pressed and disabled looks).
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  // Adds this graphic's draw items.
  virtual void draw(const GraphicPlacement& where, DrawList& out) = 0;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  // Helpers for subclasses: a textured (or solid) rectangle in local units.
  static void addQuad(const GraphicPlacement& where, float x, float y, float w, float h, const PixelImage* image,
                      RectF uv, Color color, DrawList& out);

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace tamrix
