#pragma once
// The splash scene: the logo and a loading bar on the dark background while the game scene
// loads behind it.
namespace tamrix {

class Scene;
class SceneManager;

inline constexpr const char* kSplashSceneName = "Splash";

void buildSplashScene(Scene& scene);
// Registers buildSplashScene under kSplashSceneName.
void registerSplashScene(SceneManager& scenes);

}  // namespace tamrix
