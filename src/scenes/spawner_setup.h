#pragma once
// The authored spawner of the game scene: three spawn points side by side below the board.
// Call while the scene is being built (its components wake when the build ends).
namespace tamrix {

class Scene;
class TetrimoSpawner;

// Layout, shared with tests that check the offered pieces never overlap.
struct SpawnerLayout {
  static constexpr float kScaleFactorOnSpawnPoint = 0.6f;
  static constexpr float kSpawnPointY = -3.75f;
  static constexpr float kSpawnPointSpacing = 2.0f;  // x distance between neighbouring points
  static constexpr float kPadSize = 1.9f;            // the pad sprite and its touch area
};

TetrimoSpawner& buildSpawner(Scene& scene);

}  // namespace tamrix
