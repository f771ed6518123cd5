// Widget costs per frame: collecting draw items for a screen-full of widgets, and the hit
// test that every press (and every held finger over a button) makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_rasterizer.h"

namespace {
using namespace tamrix;

// Replaces glyph drawing with a plain white block, px high and half of px wide per byte: "Item 3"
// at px 20 gives 6 * 20 / 2 = 60 by 20. Label cost then doesn't depend on a font.
struct BlockRasterizer : TextRasterizer {
  std::shared_ptr<PixelImage> rasterize(const std::string& s, int px, bool) override {
    return std::make_shared<PixelImage>(PixelImage::filled(static_cast<int>(s.size()) * px / 2, px, {1, 1, 1, 1}));
  }
};

// 20 panels of 10 buttons, each an image with a label: about a busy shop screen.
struct Screen {
  Engine engine;
  Camera* camera = nullptr;
  // options() is static, so it can be called here before any member exists.
  Screen() : engine(options()) {
    setLogToStderr(false);
    setTextRasterizer(std::make_shared<BlockRasterizer>());
    Scene& s = engine.scene();
    camera = &s.createObject("Camera").addComponent<Camera>();
    SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    // Adds 20 panel images, 200 button images and 200 labels, 420 graphics in all.
    for (int p = 0; p < 20; ++p) {
      auto& panel = canvas.createChild("Panel").addComponent<RectTransform>();
      panel.anchorMin = {0, 0};
      panel.anchorMax = {1, 1};
      panel.sceneObject().addComponent<Image>().color = {0, 0, 0, 0.3f};
      for (int b = 0; b < 10; ++b) {
        auto& rt = panel.sceneObject().createChild("Button").addComponent<RectTransform>();
        // x runs from -150 to 120 in steps of 30, less than the 120 width, so buttons in a row
        // overlap; y steps by 50, leaving 10 between rows 40 high.
        rt.anchoredPosition = {static_cast<float>(b * 30 - 150), static_cast<float>(p * 50 - 500)};
        rt.sizeDelta = {120, 40};
        rt.sceneObject().addComponent<Image>();
        rt.sceneObject().addComponent<Button>();
        auto& label = rt.sceneObject().createChild("Label").addComponent<RectTransform>();
        label.anchorMin = {0, 0};
        label.anchorMax = {1, 1};
        // With the anchors on the parent's corners, a zero sizeDelta makes the label exactly as
        // large as its button.
        label.sizeDelta = {0, 0};
        label.sceneObject().addComponent<Text>().text = "Item " + std::to_string(b);
      }
    }
  }
  // The rasterizer is set globally, not per engine, so it is cleared here; this body runs before
  // the engine member is destroyed.
  ~Screen() { setTextRasterizer(nullptr); }
  static EngineOptions options() {
    EngineOptions o;
    o.dataDir = "/tmp/tamrix-bench";
    o.settingsWriterThread = false;
    return o;
  }
};

void BM_CollectWidgetDrawItems(benchmark::State& state) {
  Screen screen;
  DrawList list;
  for (auto _ : state) {
    buildDrawList(screen.engine.scene(), *screen.camera, list);
    benchmark::DoNotOptimize(list.items().data());
  }
  // Read once after the loop: the size of the list as the last build left it.
  state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_CollectWidgetDrawItems)->Unit(benchmark::kMicrosecond);

void BM_HitTestTopmostWidget(benchmark::State& state) {
  // widgetAt is given only a point, no scene, so this object must stay alive through the loop
  // although nothing below reads it.
  Screen screen;
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::widgetAt({360, 640}));
}
BENCHMARK(BM_HitTestTopmostWidget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
