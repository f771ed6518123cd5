#pragma once
// The game scene: camera, board, spawner, managers, sound and screens.
namespace tamrix {
class Scene;
class SceneManager;
inline constexpr const char* kGameSceneName = "Game";
void buildGameScene(Scene& scene);
// The game's "Main Camera": the board, offer and display fitted into any screen.
void buildGameCamera(Scene& scene);
// Registers the splash (first) and the game scene in build order.
void registerGameScenes(SceneManager& scenes);
}  // namespace tamrix
