#pragma once
// The real game scene with a game running, for driving the tutorial through touches: the
// tutorial button, the hand's path, skip and next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_manager_canvas.h"

namespace tamrix::test {

class TutorialTest : public ::testing::Test {
 public:  // open to the tables of moments that drive it
  explicit TutorialTest(HarnessOptions options = {}) : h(std::move(options)) {
    h.buildScene(kGameSceneName, buildGameScene);
    h.step();
    TamrixGameManager::instance->OnPlayFromMenu();
    h.stepSeconds(0.5);  // the offer has glided in and the game-over decision is taken
    grid = Grid::instance.get();
    spawner = TetrimoSpawner::instance.get();
    tutorial = TutorialManager::instance.get();
  }

  bool showing() const { return TutorialManager::isShowingTutorial; }
  bool completedShown() const {
    const SceneObject* o = tutorial->canvas ? tutorial->canvas->tutorialCompletedElements.get() : nullptr;
    return o && o->activeInHierarchy();
  }
  const TutorialStep& step() const { return tutorial->currentShownTutorialStep; }
  std::vector<int> litCells() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < grid->gridPieces.size(); ++i)
      if (grid->gridPieces[i]->graphicWhenIlluminated->enabled()) out.push_back(static_cast<int>(i));
    return out;
  }
  int spawnPointIndex(const TetrimoSpawnPoint* p) const {
    for (std::size_t i = 0; i < spawner->tetrimoSpawnPoints.size(); ++i)
      if (spawner->tetrimoSpawnPoints[i].get() == p) return static_cast<int>(i);
    return -1;
  }

  // A finger pressed at `from`, moved to `to`, held until the piece has caught up, lifted.
  void drag(Vec2 from, Vec2 to) {
    h.touch(0).began(from);
    h.step();
    h.touch(0).moved(to);
    h.stepSeconds(0.2);
    h.touch(0).ended();
    h.step();
  }
  // What a player who copies the hand does.
  void followHand() { drag(step().handStartPosition, step().handEndPosition); }

  HeadlessEngine h;
  Grid* grid = nullptr;
  TetrimoSpawner* spawner = nullptr;
  TutorialManager* tutorial = nullptr;
};

}  // namespace tamrix::test
