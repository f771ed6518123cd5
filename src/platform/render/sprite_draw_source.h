#pragma once
// The draw source for SpriteRenderers: every enabled renderer on an active object with a
// valid sprite, in hierarchy order (the draw list then sorts by sorting order), placed by
// its transform (position, z rotation, lossy scale; negative scale flips), coloured by
// its colour, clipped by the active SpriteMasks when it interacts with them.
#include "platform/render/draw_list.h"

namespace tamrix {

class SpriteDrawSource final : public DrawSource {
 public:
  void collect(Scene& scene, const Camera& camera, Vec2 screenSize, DrawList& out) override;
  // Registers the shared instance with addDrawSource (idempotent).
  static void install();
};

// Asks every registered source (sprites first) for one camera's items and sorts them.
void buildDrawList(Scene& scene, const Camera& camera, DrawList& out);

}  // namespace tamrix
