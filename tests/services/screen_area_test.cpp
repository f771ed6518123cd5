// Screen areas and screen captures: an area measured through the main camera, a capture of
// it (parts off the screen transparent) and of the whole screen without one.
#include <gtest/gtest.h>

#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "services/screen_area.h"
#include "services/screenshot_share_manager.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

TEST(ScreenArea, APartlyOffScreenAreaKeepsItsSizeAndCapturesTransparentBeyondTheEdge) {
  HarnessOptions o;
  o.video = true;
  HeadlessEngine h(o);  // 720 x 1280: 100 px per unit, world (0, 0) at the centre
  h.buildScene("s", [](Scene& s) {
    auto& cam = s.createObject("Main Camera").addComponent<Camera>();
    cam.transform().setLocalPosition({0, 0, -10});
    cam.backgroundColor = {0, 0, 1, 1};
    // 2 x 1 units centred at x = -3.6: its left half lies beyond the screen's left edge.
    auto& area = s.createObject("Area");
    area.transform().setLocalPosition({-3.6f, 0});
    area.addComponent<BoxCollider2D>().size = {2, 1};
    area.addComponent<ScreenArea>();
  });
  h.step();
  const ScreenArea& area = *h.find<ScreenArea>();
  EXPECT_EQ(area.GetWidth(), 200);
  EXPECT_EQ(area.GetHeight(), 100);
  EXPECT_FLOAT_EQ(area.GetTopLeft().x, -100);
  EXPECT_FLOAT_EQ(area.GetTopLeft().y, 590);
  EXPECT_FLOAT_EQ(area.GetBottomRight().x, 100);
  EXPECT_FLOAT_EQ(area.GetBottomRight().y, 690);
  EXPECT_FLOAT_EQ(area.GetBounds().size().x, 2);

  const auto cut = ScreenshotShareManager::TakeScreenshotFromScreenArea(&area);
  ASSERT_EQ(cut->width, 200);
  ASSERT_EQ(cut->height, 100);
  EXPECT_EQ(cut->pixel(50, 50), 0u);            // beyond the screen: transparent
  EXPECT_EQ(cut->pixel(150, 50), 0x0000ffffu);  // on screen: the background

  const auto whole = ScreenshotShareManager::TakeScreenshotFromScreenArea(nullptr);
  EXPECT_EQ(whole->width, 720);
  EXPECT_EQ(whole->height, 1280);
  EXPECT_EQ(whole->rgba, h.frame().rgba);
}

}  // namespace
}  // namespace tamrix::test
