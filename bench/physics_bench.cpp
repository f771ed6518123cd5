// Physics costs on a board-sized scene: 100 kinematic cells with colliders, three spawn
// points and a few flung copies. A fixed step, and a point query as a touch makes it.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene_graph/scene.h"

namespace {
using namespace tamrix;

void buildBoard(Scene& s, int flung) {
  auto& board = s.createObject("Board");
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      auto& cell = board.createChild("Cell");
      // Columns run right from x = -2.6 and rows run down from y = 2.6, so column 9 of row 9 lies
      // at (2.53, -2.53). The pitch of 0.57 leaves 0.02 between colliders 0.55 wide.
      cell.transform().setLocalPosition(
          {static_cast<float>(c) * 0.57f - 2.6f, 2.6f - static_cast<float>(r) * 0.57f, 0});
      cell.addComponent<Rigidbody2D>().isKinematic = true;
      cell.addComponent<BoxCollider2D>().size = {0.55f, 0.55f};
    }
  for (int i = 0; i < 3; ++i) {
    auto& spawn = s.createObject("Spawn");
    // Centres fall at x = -2, 0 and 2; with a width of 1.8 the colliders stay 0.2 apart.
    spawn.transform().setLocalPosition({static_cast<float>(i) * 2.0f - 2, -4, 0});
    spawn.addComponent<BoxCollider2D>().size = {1.8f, 1.8f};
  }
  for (int i = 0; i < flung; ++i) {
    auto& copy = s.createObject("Copy");
    auto& rb = copy.addComponent<Rigidbody2D>();
    rb.gravityScale = 5;
    auto& c = copy.addComponent<BoxCollider2D>();
    c.isTrigger = true;
    // The sideways impulse cycles from -5 to 4, so 20 copies, which all start from the same place,
    // fan out in ten directions, two copies to each.
    rb.addImpulse({static_cast<float>(i % 10) - 5, 12});
    rb.addTorqueImpulse(360);
  }
}

void BM_FixedStep(benchmark::State& state) {
  setLogToStderr(false);
  EngineOptions o;
  o.dataDir = "/tmp/tamrix-bench";
  o.settingsWriterThread = false;
  Engine engine(std::move(o));
  buildBoard(engine.scene(), static_cast<int>(state.range(0)));
  PhysicsWorld& world = *PhysicsWorld::find(engine);
  // Steps the physics world directly, leaving the rest of an engine frame out of the figure. The
  // scene is not reset between iterations, so flung copies carry on from where the last step left
  // them.
  for (auto _ : state) world.fixedStep(engine, Engine::kFixedStep);
  state.SetLabel(std::to_string(world.bodyCount()) + " bodies");
}
BENCHMARK(BM_FixedStep)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointAll(benchmark::State& state) {
  setLogToStderr(false);
  EngineOptions o;
  o.dataDir = "/tmp/tamrix-bench";
  o.settingsWriterThread = false;
  Engine engine(std::move(o));
  buildBoard(engine.scene(), 0);
  // The point is the centre of the middle spawn collider (i = 1: 1 * 2 - 2 = 0), below the lowest
  // row of cells.
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::overlapPointAll({0, -4}));
}
BENCHMARK(BM_OverlapPointAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
