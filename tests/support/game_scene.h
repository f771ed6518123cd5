#pragma once
// The whole game scene as the executable registers it (splash, game), started by start():
// the fixture of the tests that play through the game manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene/scene_object.h"
#include "scenes/game_scene.h"
#include "scenes/splash_scene.h"
#include "support/headless_engine.h"

namespace tamrix::test {

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() { registerGameScenes(h.engine().scenes()); }
  void start() {
    h.loadScene(kGameSceneName);
    h.step();
  }
  TamrixGameManager& manager() { return *TamrixGameManager::instance; }
  // The piece on each spawn point, "null" where a point is empty.
  static std::vector<std::string> offerNames() {
    std::vector<std::string> out;
    for (const auto& p : TetrimoSpawner::instance->tetrimoSpawnPoints)
      out.push_back(p->assignedTetrimo ? p->assignedTetrimo->sceneObject().name() : "null");
    return out;
  }

  HeadlessEngine h;
};

}  // namespace tamrix::test
