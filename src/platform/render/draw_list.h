#pragma once
// What the drawing backend draws each frame: items in screen pixels (y down), sorted by
// (layer, sortingOrder, sequence). Sprites and camera canvases share the World layer;
// overlay canvases draw after it. Producers (sprites, widgets) fill the list; only the SDL
// backend turns it into pixels, so producers stay free of SDL.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace tamrix {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;  // screen pixels, top-left origin
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct DrawVertex {
  Vec2 pos;  // screen pixels
  Vec2 uv;   // 0..1 in the image, (0, 0) at its top-left
  Color color{1, 1, 1, 1};
};

enum class DrawLayer : std::uint8_t { World = 0, Overlay = 1 };

struct DrawItem {
  DrawLayer layer = DrawLayer::World;
  int sortingOrder = 0;
  std::uint32_t sequence = 0;         // hierarchy order within a sorting order; set by DrawList::add
  const PixelImage* image = nullptr;  // nullptr: untextured (solid colour)
  // Either a rotated quad...
  Vec2 center;
  Vec2 size;
  float rotationDeg = 0;  // counter-clockwise on screen
  RectF uvRect{0, 0, 1, 1};
  bool flipX = false;
  bool flipY = false;
  Color color{1, 1, 1, 1};
  // ...or triangles (filled images, custom shapes) when not empty.
  std::vector<DrawVertex> triangles;
  // Optional clip (masks, scroll views) and inverted clip (outside-mask).
  bool clip = false;
  bool clipOutside = false;
  RectF clipRect;
};

class DrawList {
 public:
  void clear() {
    items_.clear();
    seq_ = 0;
  }
  DrawItem& add(DrawItem item) {
    item.sequence = seq_++;
    items_.push_back(std::move(item));
    return items_.back();
  }
  std::vector<DrawItem>& items() { return items_; }
  const std::vector<DrawItem>& items() const { return items_; }
  void sort();

 private:
  std::vector<DrawItem> items_;
  std::uint32_t seq_ = 0;
};

class Scene;
class Camera;

// Anything that contributes draw items for a camera each frame (the sprite collector, the
// widget system).
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void collect(Scene& scene, const Camera& camera, Vec2 screenSize, DrawList& out) = 0;
};

}  // namespace tamrix

namespace tamrix {
// Producers register once; the backend asks each, in registration order, for every camera.
void addDrawSource(DrawSource& source);
void removeDrawSource(DrawSource& source);
const std::vector<DrawSource*>& drawSources();
}  // namespace tamrix
