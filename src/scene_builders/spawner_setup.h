#pragma once
// The authored spawner of the game scene: three spawn points side by side below the board,
// or, in a window wider than tall, one above the other right of it (point 0 on top).
// Call while the scene is being built (its components wake when the build ends).
#include "scene_builders/screen_arrangement.h"

namespace tamrix {

class Scene;
class TetrimoSpawner;

// Layout, shared with tests that check the offered pieces never overlap.
struct SpawnerLayout {
  static constexpr float kScaleFactorOnSpawnPoint = 0.6f;
  static constexpr float kSpawnPointY = -3.75f;
  static constexpr float kSpawnPointSpacing = 2.0f;  // x distance between neighbouring points
  static constexpr float kPadSize = 1.9f;            // the pad sprite and its touch area
  // Side by side: the column's centre, level with the board's centre, 0.3 units clear of
  // the board's backdrop (x +-2.99).
  static constexpr float kTrayX = 4.3f;
  static constexpr float kTrayY = 0.48f;
};

TetrimoSpawner& buildSpawner(Scene& scene);

// Moves the spawn points to the arrangement's places; every piece that belongs to a point
// (on offer, or hidden by the tutorial) keeps its place relative to its point, so a piece
// still gliding in ends on the point's new place. A piece in the finger is left to its drag.
// Mirrored (a left-handed player), the offer stands left of the board side by side.
void arrangeOffer(TetrimoSpawner& spawner, Arrangement arrangement, bool mirrored = false);

}  // namespace tamrix
