#pragma once
// The splash scene: the logo and a loading bar on the dark background while the game scene
// loads behind it.
namespace tamrix {

class Scene;
class SceneManager;

inline constexpr const char* kSplashSceneName = "Splash";
// Least time the splash stays: long enough to see, short enough never to wait on.
inline constexpr float kSplashMinLoadingSeconds = 0.3f;

void buildSplashScene(Scene& scene);
// Registers buildSplashScene under kSplashSceneName.
void registerSplashScene(SceneManager& scenes);

}  // namespace tamrix
