#pragma once
// The authored tutorial of the game scene: its tutorials (prepared boards, pieces, steps)
// and its scene objects — the manager, the hand, the shadow, and the tutorial canvas with
// skip, next and the completion graphics. Call while the scene is being built, after the
// board and the spawner; connect the manager's hooks to the screens.
namespace tamrix {

class Scene;
class TetrimoSpawner;
class TutorialManager;

TutorialManager& buildTutorial(Scene& scene, TetrimoSpawner& spawner);

}  // namespace tamrix
