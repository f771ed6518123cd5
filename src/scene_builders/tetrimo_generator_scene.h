#pragma once
// The authoring scene "TetrimoGenerator": the board with clickable cells, a seed square, a
// generation spot below the board and a Generate button. Not part of the browser build.
namespace tamrix {
class Scene;
class SceneManager;
inline constexpr const char* kTetrimoGeneratorSceneName = "TetrimoGenerator";
void buildTetrimoGeneratorScene(Scene& scene);
void registerTetrimoGeneratorScene(SceneManager& scenes);
}  // namespace tamrix
