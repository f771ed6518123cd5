// The game's windows drawn over their dim, frame by frame as a player sees them: opening,
// open, a press inside, closing. Every frame equals what SDL draws of the same screen into
// a target, where the screen under the dim is never kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "scene_builders/game_scene.h"
#include "screens/settings_window.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

PixelImage drawnBySdl(const PixelImage& like) {
  auto rt = RenderTexture::create(like.width, like.height);
  Camera::renderScreenOnce(*rt);
  return rt->readPixels();
}

class WindowFrames : public ::testing::TestWithParam<test::HarnessOptions> {
 protected:
  WindowFrames() : h(GetParam()) {
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.step(3);
  }
  void expectFramesAsSdlDraws(int frames, const std::string& when) {
    for (int i = 0; i < frames; ++i) {
      h.step();
      const PixelImage f = h.frame();
      ASSERT_EQ(f.rgba, drawnBySdl(f).rgba) << when << ", frame " << i;
    }
  }
  test::HeadlessEngine h;
};

TEST_P(WindowFrames, SettingsWindowOpenPressedAndClosedFrameByFrame) {
  ASSERT_TRUE(test::click(h, "SettingsButton"));
  expectFramesAsSdlDraws(12, "opening");
  ASSERT_TRUE(h.find<SettingsWindow>()->isOpen());
  ASSERT_TRUE(test::click(h, "SoundButton"));  // the icon over the dim changes
  expectFramesAsSdlDraws(4, "after the sound button");
  ASSERT_TRUE(test::click(h, "CloseButton"));
  expectFramesAsSdlDraws(12, "closing");
}

test::HarnessOptions sized(int w, int h) {
  test::HarnessOptions o;
  o.video = true;
  o.width = w;
  o.height = h;
  return o;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFrames, ::testing::Values(sized(720, 1280), sized(1280, 720)), [](const auto& p) {
  return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
});

}  // namespace
}  // namespace tamrix
