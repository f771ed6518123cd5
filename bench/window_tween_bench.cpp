// The window interpolations' own cost: a frame in which many scale and fade steps run,
// without drawing, so the figure is the stepping alone.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/task/frame_task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "screens/gui_window.h"

namespace {
using namespace tamrix;

void BM_WindowInterpolationSteps(benchmark::State& state) {
  setLogToStderr(false);
  EngineOptions o;
  o.dataDir = "/tmp/tamrix-bench";
  Engine engine(std::move(o));
  engine.scenes().registerScene("b", [](Scene& s) {
    SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& w = canvas.createChild("Window");
    w.addComponent<RectTransform>();
    w.addComponent<CanvasGroup>();
    w.addComponent<GUIWindow>();
  });
  engine.scenes().loadNow(engine.scene(), "b");
  GUIWindow* win = engine.scene().findComponent<GUIWindow>();
  RectTransform* rect = win->sceneObject().getComponent<RectTransform>();
  CanvasGroup* group = win->sceneObject().getComponent<CanvasGroup>();
  const auto n = state.range(0);
  constexpr float kForever = 1e9f;  // they never reach their end during the run
  for (int i = 0; i < n; ++i) {
    (void)win->startTask(win->DOScaleUiRect(rect, {0, 0, 0}, {1, 1, 1}, kForever));
    (void)win->startTask(win->DOFadeUiElement(group, 0, 1, kForever));
  }
  engine.step();
  for (auto _ : state) engine.step();
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_WindowInterpolationSteps)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
