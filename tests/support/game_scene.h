#pragma once
// The whole game scene as the executable registers it (splash, game), started by start():
// the fixture of the tests that play through the game manager; and the same started again
// and again on one data folder, for the tests of what outlives a restart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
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

// The game started as the executable starts it, as often as a test likes, on one data
// folder: each start is a fresh start of the application on what the last one stored.
class RestartedApplication {
 protected:
  // Ends the running harness, makes a new one on the same data, lets `beforeLoad` seed its
  // store, loads the game scene and steps `frames` frames.
  void startApplication(int frames = 1, const std::function<void(HeadlessEngine&)>& beforeLoad = {}) {
    h.reset();
    HarnessOptions o;
    o.dataDir = data.path();
    h = std::make_unique<HeadlessEngine>(o);
    if (beforeLoad) beforeLoad(*h);
    registerGameScenes(h->engine().scenes());
    h->loadScene(kGameSceneName);
    h->step(frames);
  }

  TempDir data;
  std::unique_ptr<HeadlessEngine> h;
};

}  // namespace tamrix::test
