// Camera fitting: the portrait play area letterboxed into any screen, world<->screen maps,
// several cameras in depth order.
#include <gtest/gtest.h>

#include "render_test_util.h"

namespace tamrix::test {
namespace {

// A screen size in pixels and the viewport expected on it.
struct FitCase {
  int w, h;
  RectF viewport;
};

class RenderCameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(RenderCameraFit, LetterboxesAndMapsBothWays) {
  const FitCase c = GetParam();
  HeadlessEngine h(videoOptions(c.w, c.h));
  h.buildScene("s", [](Scene& s) {
    Camera& cam = addCamera(s, {0, 0, 1, 1});
    cam.letterboxColor = {1, 0, 1, 1};
    // Off the origin, so a mapping that ignored the camera's position would miss the corners
    // checked below.
    cam.transform().setLocalPosition({1, 2, -10});
  });
  h.step();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const RectF vp = cam->viewport();
  EXPECT_NEAR(vp.x, c.viewport.x, 0.01);
  EXPECT_NEAR(vp.y, c.viewport.y, 0.01);
  EXPECT_NEAR(vp.w, c.viewport.w, 0.01);
  EXPECT_NEAR(vp.h, c.viewport.h, 0.01);
  // The play area is 7.2 x 12.8 units. On 1280 x 720 that is 720 / 12.8 = 56.25 pixels per unit, a
  // width of 7.2 * 56.25 = 405 and a left edge at (1280 - 405) / 2 = 437.5.
  EXPECT_NEAR(cam->pixelsPerUnit(), vp.h / 12.8f, 1e-3);

  // The play area's corners land on the viewport's corners.
  const Vec2 tl = cam->worldToScreen(Vec3{1 - 3.6f, 2 + 6.4f, 0});
  // World y grows upwards and screen y downwards, so the bottom corner subtracts 6.4.
  const Vec2 br = cam->worldToScreen(Vec3{1 + 3.6f, 2 - 6.4f, 0});
  EXPECT_NEAR(tl.x, vp.x, 0.05);
  EXPECT_NEAR(tl.y, vp.y, 0.05);
  EXPECT_NEAR(br.x, vp.x + vp.w, 0.05);
  EXPECT_NEAR(br.y, vp.y + vp.h, 0.05);
  for (Vec2 p :
       {Vec2{0, 0}, Vec2{vp.x + 10, vp.y + 20}, Vec2{static_cast<float>(c.w), static_cast<float>(c.h) * 0.3f}}) {
    // On the wide screens some of these points lie in the letterbox, so the maps must not clamp to
    // the viewport.
    const Vec2 back = cam->worldToScreen(cam->screenToWorld(p));
    EXPECT_NEAR(back.x, p.x, 0.01);
    EXPECT_NEAR(back.y, p.y, 0.01);
  }

  PixelImage f = h.frame();
  ASSERT_EQ(f.width, c.w);
  ASSERT_EQ(f.height, c.h);
  EXPECT_TRUE(near(f.pixel(static_cast<int>(vp.x + vp.w / 2), static_cast<int>(vp.y + vp.h / 2)), rgba(0, 0, 255)));
  EXPECT_TRUE(near(f.pixel(static_cast<int>(vp.x + 1), static_cast<int>(vp.y + 1)), rgba(0, 0, 255)));
  // Skipped when there is no bar. With an edge at 437.5 the tested column is 436, which clears
  // column 437, where the edge falls.
  if (vp.x >= 1) {
    EXPECT_TRUE(near(f.pixel(static_cast<int>(vp.x) - 1, c.h / 2), rgba(255, 0, 255)));
  }
  if (vp.x + vp.w < static_cast<float>(c.w - 1)) {
    EXPECT_TRUE(near(f.pixel(static_cast<int>(vp.x + vp.w) + 1, c.h / 2), rgba(255, 0, 255)));
  }
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, RenderCameraFit,
                         ::testing::Values(FitCase{720, 1280, {0, 0, 720, 1280}},
                                           FitCase{1280, 720, {437.5f, 0, 405, 720}},
                                           FitCase{1024, 768, {296, 0, 432, 768}}));

TEST(RenderCamera, SpritesOutsideThePlayAreaDoNotCoverTheLetterbox) {
  HeadlessEngine h(videoOptions(1280, 720));
  h.buildScene("s", [](Scene& s) {
    addCamera(s).letterboxColor = {1, 0, 1, 1};
    // At 56.25 pixels per unit it would reach from 77.5 to 1202.5, over the pixel at x = 100
    // tested below, if it were not cut at the viewport.
    addSprite(s, "wide", {0, 0}, {0, 1, 0, 1}, 0, 2000);  // 20 units wide
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(f.pixel(640, 360), rgba(0, 255, 0)));
  EXPECT_TRUE(near(f.pixel(100, 360), rgba(255, 0, 255)));
}

TEST(RenderCamera, CamerasDrawInDepthOrderAndMainIsTheFirstMainCamera) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    // Created first but with the greater depth, so drawing in creation order would fail the test.
    Camera& top = addCamera(s, {1, 0, 0, 1});
    top.depth = 5;
    top.clearBackground = false;  // draws its sprites over the lower camera's frame
    top.isMain = false;
    // Ten units aside, where the lower camera, which sees 3.6 units to each side, cannot show the
    // sprite. Green in the middle can only come from this camera.
    top.transform().setLocalPosition({10, 0, -10});
    addCamera(s, {0, 0, 1, 1}).depth = 1;
    addSprite(s, "seen by top", {10, 0}, {0, 1, 0, 1});
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(f.pixel(360, 640), rgba(0, 255, 0)));  // drawn by the later camera
  EXPECT_TRUE(near(f.pixel(50, 50), rgba(0, 0, 255)));    // background of the first
  ASSERT_NE(Camera::main(), nullptr);
  // The camera at depth 5 gave up isMain, which leaves the one at depth 1.
  EXPECT_EQ(Camera::main()->depth, 1);
}

TEST(RenderCamera, NoCameraMeansScreenEqualsWorldForInjectedTouches) {
  HeadlessEngine h;
  h.buildScene("s", [](Scene&) {});
  EXPECT_EQ(Camera::main(), nullptr);
  h.touch(0).began({12, 34});
  h.step();
  ASSERT_EQ(h.engine().input().touches().size(), 1u);
  // With no camera to convert through, the injected world point arrives as the screen position
  // unchanged.
  EXPECT_EQ(h.engine().input().touches()[0].position, (Vec2{12, 34}));
}

}  // namespace
}  // namespace tamrix::test
