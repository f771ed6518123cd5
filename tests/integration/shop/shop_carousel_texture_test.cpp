// The carousel's picture is a full-screen texture: it is held only while the shop is open,
// and a shop opened again draws the same carousel as the first time. Side by side it is
// drawn at the size it has on the screen, whatever the window's size.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/game_scene.h"
#include "shop/shop_camera.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix::test {
namespace {

// The pixels inside a screen rectangle, row by row.
std::vector<std::uint32_t> pixelsIn(const PixelImage& frame, const RectF& r) {
  std::vector<std::uint32_t> out;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) out.push_back(frame.pixel(x, y));
  return out;
}

TEST(ShopCarouselTexture, HeldOnlyWhileTheShopIsOpenAndTheSameCarouselShowsOnReopening) {
  HarnessOptions options;
  options.video = true;
  HeadlessEngine h(options);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step(2);
  const SdlRenderer& renderer = h.engine().backendAs<SdlBackend>()->renderer();
  const Camera& camera = *ShopCamera::instance->currentCamera;
  auto carousel = [&] {
    const RectF r = h.findObject("Carousel")->getComponent<RectTransform>()->screenRect();
    return pixelsIn(h.frame(), r);
  };

  ASSERT_TRUE(click(h, "ShopButton"));
  h.stepSeconds(1);
  ASSERT_TRUE(renderer.holdsTexture(*camera.targetTexture->image));
  const std::vector<std::uint32_t> first = carousel();
  const Vec2 middle = camera.screenSize() * 0.5f;
  const PixelImage picture = camera.targetTexture->readPixels();
  // The item in the middle is drawn, not only the camera's background.
  EXPECT_NE(picture.pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)),
            picture.pixel(2, static_cast<int>(middle.y)));

  ASSERT_TRUE(click(h, "ShopBackButton"));
  h.step(2);
  EXPECT_FALSE(renderer.holdsTexture(*camera.targetTexture->image));

  ASSERT_TRUE(click(h, "ShopButton"));
  h.stepSeconds(1);
  EXPECT_TRUE(renderer.holdsTexture(*camera.targetTexture->image));
  EXPECT_EQ(carousel(), first);
}

TEST(ShopCarouselTexture, SideBySideThePictureIsTheSizeItIsShownAtAndFollowsTheWindow) {
  HarnessOptions options;
  options.video = true;
  options.width = 1280;
  options.height = 720;
  HeadlessEngine h(options);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step(2);
  ASSERT_TRUE(click(h, "ShopButton"));
  h.stepSeconds(1);
  const Camera& camera = *ShopCamera::instance->currentCamera;
  const SceneObject* view = h.findObject("Carousel");
  ASSERT_TRUE(view);
  const struct {
    int w, h;
    // In screen pixels: side by side the carousel's 1000 x 900 canvas units, stacked the
    // portrait strip across the middle of the screen.
    int pictureW, pictureH;
  } sizes[] = {{1280, 720, 800, 720}, {1920, 1080, 1200, 1080}, {800, 450, 500, 450}, {720, 1280, 720, 400}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    h.resize(s.w, s.h);
    h.step(2);
    ASSERT_TRUE(camera.targetTexture);
    EXPECT_EQ(camera.targetTexture->width, s.pictureW);
    EXPECT_EQ(camera.targetTexture->height, s.pictureH);
    EXPECT_EQ(view->getComponent<RawImage>()->texture, camera.targetTexture->image) << "the picture shown";
    const PixelImage picture = camera.targetTexture->readPixels();
    const Vec2 middle = camera.screenSize() * 0.5f;
    EXPECT_NE(picture.pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)),
              picture.pixel(2, static_cast<int>(middle.y)))
        << "the item in the middle is drawn";
  }
}

}  // namespace
}  // namespace tamrix::test
