/*
 * Builds a "Game" scene in its own engine and gives tests direct pointers to the grid, the spawner
 * and the score keeper. A test deals named pieces with offer(), or lets the spawner deal, then
 * reads the result back through the spawn points or the spawned pieces. Those two lists run in
 * parallel, and invariantHolds() compares them entry by entry. The pointers do not own anything:
 * the objects belong to the engine's scene and are usable only as long as it is.
 */
#pragma once
// A headless game scene with the authored board and spawner, a score keeper and a tutorial
// manager, on the game's own piece templates (assets/Tetrimos).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/board_setup.h"
#include "scene_builders/spawner_setup.h"
#include "support/headless_engine.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix::test {

class SpawnerScene {
 public:
  explicit SpawnerScene(HarnessOptions options = {}) : engine(options) {
    engine.buildScene("Game", [](Scene& s) {
      buildBoard(s);
      buildSpawner(s);
      s.createObject("ScoreHandler").addComponent<ScoreHandler>();
      s.createObject("TutorialManager").addComponent<TutorialManager>();
    });
    // The instances can be read only here, after buildScene has created the components that
    // register themselves.
    grid = Grid::instance.get();
    spawner = TetrimoSpawner::instance.get();
    score = ScoreHandler::instance.get();
  }

  TetrimoTemplate templ(const std::string& name) const {
    for (const auto& t : spawner->spawnableTetrimos)
      if (t->name() == name) return t;
    // ADD_FAILURE marks the test as failed but lets it run on, since ASSERT macros cannot be used
    // in a function that returns a value.
    ADD_FAILURE() << "no template " << name;
    return nullptr;
  }
  // Offers exactly these pieces ("" = none), directly at their points.
  void offer(const std::vector<std::string>& names) {
    spawner->Reset(false);
    std::vector<TetrimoTemplate> t;
    // An unknown name also gives a null template here, with the failure already recorded by
    // templ().
    for (const auto& n : names) t.push_back(n.empty() ? nullptr : templ(n));
    spawner->SpawnNewTetrimos(t, false);
  }
  // Names on offer per spawn point, "" where a point is empty.
  std::vector<std::string> offerNames() const {
    std::vector<std::string> out;
    for (const auto& p : spawner->tetrimoSpawnPoints)
      out.push_back(p->assignedTetrimo ? p->assignedTetrimo->sceneObject().name() : "");
    return out;
  }
  // The index is not checked, and the result is null for an empty entry, so removePiece() needs a
  // filled one.
  Tetrimo* piece(int i) const { return spawner->spawnedTetrimos[static_cast<std::size_t>(i)].get(); }
  Vec3 pointPosition(int i) const {
    return spawner->tetrimoSpawnPoints[static_cast<std::size_t>(i)]->transform().position();
  }
  // What a placement does to the piece: it is destroyed, which empties both references.
  void removePiece(int i) const { destroy(piece(i)->sceneObject()); }
  // Counts in the scene rather than in the spawner's list, so a piece the spawner has lost track
  // of still shows up.
  int livePieces() { return static_cast<int>(engine.scene().findComponents<Tetrimo>().size()); }
  std::vector<std::string> boardNames() const {
    std::vector<std::string> out;
    for (const auto& c : grid->gridPieces) out.push_back(c->isFilled ? c->tetrimoPieceThatFillsMeName : "");
    return out;
  }

  ::testing::AssertionResult invariantHolds() const {
    const auto& pts = spawner->tetrimoSpawnPoints;
    const auto& spawned = spawner->spawnedTetrimos;
    // Equal sizes must be established first, because the loop uses one index for both lists.
    if (pts.size() != spawned.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // Two nulls count as agreement, so an empty point passes when its entry is empty too. The
      // back reference below is checked only for a piece that exists.
      if (pts[i]->assignedTetrimo.get() != spawned[i].get())
        return ::testing::AssertionFailure() << "point " << i << " and entry " << i << " disagree";
      if (Tetrimo* p = spawned[i].get(); p && p->assignedSpawnPoint.get() != pts[i].get())
        return ::testing::AssertionFailure() << "piece " << i << " names another spawn point";
    }
    return ::testing::AssertionSuccess();
  }

  HeadlessEngine engine;
  Grid* grid = nullptr;
  TetrimoSpawner* spawner = nullptr;
  ScoreHandler* score = nullptr;
};

}  // namespace tamrix::test
