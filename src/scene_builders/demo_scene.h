#pragma once
// The demo scene: a camera and a few generated sprites that overlap in different sorting
// orders, one of them translucent. A smoke test for drawing in a window or headless.
namespace tamrix {

class Scene;
class SceneManager;

inline constexpr const char* kDemoSceneName = "Demo";

void buildDemoScene(Scene& scene);
// Registers buildDemoScene under kDemoSceneName.
void registerDemoScene(SceneManager& scenes);

}  // namespace tamrix
