// The splash: the bar follows the background load, the game scene becomes active only
// after the least time on screen, and the authored splash draws at phone and landscape
// sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "flow/splash_screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/image.h"
#include "scenes/splash_scene.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// A tiny stand-in for the game scene whose load takes `steps` frames.
void registerGame(test::HeadlessEngine& h, int steps) {
  std::vector<ScenePrepareStep> prepare(static_cast<std::size_t>(steps), [] {});
  h.engine().scenes().registerScene("Game", [](Scene& s) { s.createObject("Game Marker"); }, prepare);
}

SplashScreen& splash(test::HeadlessEngine& h) {
  SplashScreen* s = h.find<SplashScreen>();
  EXPECT_NE(s, nullptr);
  return *s;
}

// Frames until the game scene is active, or -1 within the limit.
int framesUntilGame(test::HeadlessEngine& h, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    h.step();
    if (h.engine().scenes().activeSceneName() == "Game") return frame;
  }
  return -1;
}

TEST(SplashLoading, AuthoredSettings) {
  test::HeadlessEngine h;
  registerGame(h, 1);
  h.buildScene(kSplashSceneName, buildSplashScene);
  SplashScreen& s = splash(h);
  EXPECT_EQ(s.sceneToLoadName, "Game");
  EXPECT_FLOAT_EQ(s.minLoadingSeconds, kSplashMinLoadingSeconds);
  ASSERT_TRUE(s.loadingBar);
  EXPECT_EQ(s.loadingBar->type, ImageType::Filled);
  EXPECT_EQ(s.loadingBar->fillMethod, FillMethod::Horizontal);
}

TEST(SplashLoading, AQuickLoadWaitsForTheLeastTime) {
  test::HeadlessEngine h;
  registerGame(h, 3);
  h.buildScene(kSplashSceneName, buildSplashScene);
  const int frames = framesUntilGame(h, 200);
  // The least time in 1/60 s frames; the load itself was done after 4.
  const int least = static_cast<int>(kSplashMinLoadingSeconds * 60 + 0.5f);
  EXPECT_GE(frames, least);
  EXPECT_LE(frames, least + 2);
  EXPECT_NE(h.findObject("Game Marker"), nullptr);
}

TEST(SplashLoading, ASlowLoadActivatesWhenItCompletes) {
  test::HeadlessEngine h;
  registerGame(h, 150);
  h.buildScene(kSplashSceneName, buildSplashScene);
  const int frames = framesUntilGame(h, 300);
  EXPECT_GE(frames, 150);
  EXPECT_LE(frames, 152);
}

TEST(SplashLoading, TheBarShowsTheProgressEveryFrame) {
  test::HeadlessEngine h;
  registerGame(h, 10);
  h.buildScene(kSplashSceneName, buildSplashScene);
  SplashScreen& s = splash(h);
  s.minLoadingSeconds = 1.0f;  // longer than the load, so the hold shows
  Image& bar = *s.loadingBar;
  EXPECT_EQ(bar.fillAmount, 0.0f);
  h.step();
  ASSERT_NE(s.loading(), nullptr);
  float reported = s.loading()->progress();  // after the first frame's load step
  EXPECT_GT(reported, 0.0f);
  for (int frame = 2; frame <= 30; ++frame) {
    h.step();
    EXPECT_FLOAT_EQ(bar.fillAmount, reported) << frame;  // this frame shows what the last one reported
    reported = s.loading()->progress();
  }
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.9f);  // held back short of activation
  EXPECT_FALSE(s.loading()->isDone());
}

TEST(SplashLoading, AnUnknownSceneKeepsTheSplash) {
  test::HeadlessEngine h;
  h.buildScene("Other Splash", [](Scene& s) {
    SplashScreen& sp = s.createObject("Splash").addComponent<SplashScreen>();
    sp.sceneToLoadName = "Nowhere";
    sp.minLoadingSeconds = 0.1f;
  });
  h.step(30);
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "Other Splash");
  EXPECT_TRUE(test::HeadlessEngine::logged("scene not found: Nowhere"));
}

// Drawn for real at a phone and a landscape size. TAMRIX_SHOT_DIR keeps the pictures.
class SplashPicture : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SplashPicture, DrawsTheLogoAndTheBar) {
  const auto [w, hgt] = GetParam();
  test::HarnessOptions o;
  o.video = true;
  o.width = w;
  o.height = hgt;
  test::HeadlessEngine h(o);
  registerGame(h, 100);
  h.buildScene(kSplashSceneName, buildSplashScene);
  h.step(60);  // the bar about half full
  const PixelImage img = h.frame();
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, hgt);
  const char* dir = std::getenv("TAMRIX_SHOT_DIR");
  const std::string out = (dir ? std::string(dir) : h.dataDir()) + "/splash_" + std::to_string(w) + "x" +
                          std::to_string(hgt) + ".png";
  EXPECT_TRUE(h.saveFrame(out));

  // Reference layout mapped into the letterboxed viewport.
  const float scale = std::min(static_cast<float>(w) / 720.0f, static_cast<float>(hgt) / 1280.0f);
  const float left = (static_cast<float>(w) - 720.0f * scale) / 2, top = (static_cast<float>(hgt) - 1280.0f * scale) / 2;
  auto at = [&](float cx, float cy) {  // canvas point (y up) -> pixel
    const int x = static_cast<int>(left + cx * scale), y = static_cast<int>(top + (1280.0f - cy) * scale);
    const auto* p = &img.rgba[static_cast<std::size_t>(y * w + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto background = at(40, 40);
  auto differs = [&](std::array<int, 3> c) {
    return std::abs(c[0] - background[0]) + std::abs(c[1] - background[1]) + std::abs(c[2] - background[2]) > 30;
  };
  // Something of the logo's wordmark lies along its middle row.
  bool logo = false;
  for (float x = 100; x < 620 && !logo; x += 4) logo = differs(at(x, 730));
  EXPECT_TRUE(logo);
  EXPECT_TRUE(differs(at(200, 420)));  // the filled part of the bar (left)
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashPicture, ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}));

}  // namespace
}  // namespace tamrix
