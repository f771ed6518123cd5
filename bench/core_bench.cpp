// Engine core costs: waiting frame tasks, and cloning a piece-like hierarchy.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_scheduler.h"

namespace {
using namespace tamrix;

struct Host : ComponentOf<Host> {};
struct Square : ComponentOf<Square> {
  // Set on each square of the template to the template's root, so it is a link between objects of
  // one hierarchy.
  Ref<SceneObject> piece;
  float size = 0.57f;
  // Without this a cloned square would still name the template's root; the clone map gets the
  // reference so it can be redirected to the copy.
  void remap(const CloneMap& m) override { m.remap(piece); }
};
struct Look : ComponentOf<Look> {
  int sortingOrder = 3;
};
struct Body : ComponentOf<Body> {
  bool kinematic = true;
};

// Never finishes: each resume adds one to the counter and waits again, so n must stay valid for as
// long as the engine steps.
FrameTask everyFrame(int* n) {
  for (;;) {
    co_await nextFrame();
    ++*n;
  }
}

void BM_TasksWaitingOneFrame(benchmark::State& state) {
  EngineOptions o;
  o.dataDir = "/tmp/tamrix-bench";
  Engine engine(std::move(o));
  engine.scenes().registerScene("b", [](Scene& s) { s.createObject("host").addComponent<Host>(); });
  engine.scenes().loadNow(engine.scene(), "b");
  Host* host = engine.scene().findComponent<Host>();
  int resumed = 0;
  const auto n = state.range(0);
  for (int i = 0; i < n; ++i) (void)host->startTask(everyFrame(&resumed));
  // An untimed step, so that the tasks' first frame stays out of the measurement.
  engine.step();
  for (auto _ : state) engine.step();
  // Every iteration counts one item per task: 50 steps with 10000 tasks are 500000 items. The
  // counter below inverts the same rate into seconds per task.
  state.SetItemsProcessed(state.iterations() * n);
  // Time per item is the per-task cost of one frame (the frame's fixed cost included).
  state.counters["per_task"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TasksWaitingOneFrame)->Arg(10000);

void BM_ClonePiece(benchmark::State& state) {
  EngineOptions o;
  o.dataDir = "/tmp/tamrix-bench";
  Engine engine(std::move(o));
  engine.scenes().registerScene("b", [](Scene&) {});
  engine.scenes().loadNow(engine.scene(), "b");
  auto tpl = SceneObject::createTemplate("piece");
  tpl->addComponent<Host>();
  tpl->addComponent<Look>();
  tpl->addComponent<Body>();
  for (int i = 0; i < 5; ++i) {
    SceneObject& sq = tpl->createChild("square");
    sq.transform().setLocalPosition({0.57f * static_cast<float>(i), 0});
    // All five squares point at the root, which gives each clone five references to remap.
    sq.addComponent<Square>().piece = tpl.get();
    sq.addComponent<Look>();
    sq.addComponent<Body>();
  }
  for (auto _ : state) {
    SceneObject& copy = instantiate(*tpl, engine.scene());
    benchmark::DoNotOptimize(&copy);
    // The copy is destroyed and freed within the iteration, so copies do not pile up; the figure
    // therefore covers cloning and teardown together.
    destroy(copy);
    engine.scene().freeDestroyed();
  }
}
BENCHMARK(BM_ClonePiece);

}  // namespace

BENCHMARK_MAIN();
