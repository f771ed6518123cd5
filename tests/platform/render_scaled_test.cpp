// Scaled copies on the off-screen screen: one drawn at the same size frame after frame keeps
// its stretched picture, others are stretched in a shared scratch picture, and every frame
// is pixel for pixel what SDL draws into a render target, where neither applies: up and
// down scaling, half-clear texels, colour and alpha modulation that changes, sizes that
// change every frame, and copies over the screen's edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "render_test_util.h"

namespace tamrix {
namespace {

std::shared_ptr<PixelImage> halfClear(int w, int h) {
  auto img = std::make_shared<PixelImage>(PixelImage::filled(w, h, {0.8f, 0.2f, 0.6f, 0.45f}));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img->rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[1] = static_cast<std::uint8_t>(x * 7 + y * 3);
      p[3] = (x + y) % 4 == 0 ? 255 : (x % 3 == 0 ? 0 : static_cast<std::uint8_t>(x * 11 + y));
    }
  return img;
}

void buildScaled(Scene& s) {
  test::addCamera(s, {0.2f, 0.3f, 0.4f, 1});
  const struct {
    const char* name;
    int w, h;
    float pixelsPerUnit;
    Vec2 at;
  } sprites[] = {
      {"Up", 37, 23, 20, {-1.5f, 3}},                                                // 185 x 115 on screen
      {"Down", 200, 200, 210, {1.2f, 2.1f}},                                         // 95 x 95
      {"Odd", 61, 90, 73.3f, {0.31f, -1.17f}}, {"Edge", 50, 50, 25, {3.4f, -6.1f}},  // over the screen's corner
      {"Growing", 40, 40, 30, {-1.8f, -3.3f}}, {"Shrinking", 90, 70, 30, {1.5f, -3.6f}},
  };
  for (const auto& d : sprites) {
    SpriteRenderer& r = test::addSprite(s, d.name, d.at, {1, 1, 1, 1});
    r.sprite = makeSprite(d.name, halfClear(d.w, d.h), d.pixelsPerUnit);
  }
}

PixelImage drawnBySdl() {
  auto rt = RenderTexture::create(720, 1280);
  Camera::renderScreenOnce(*rt);
  return rt->readPixels();
}

TEST(RenderScaled, KeptStretchesDrawExactlyWhatSdlDraws) {
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("scaled", buildScaled);
  SdlRenderer& renderer = h.engine().backendAs<SdlBackend>()->renderer();
  auto sprite = [&](const char* name) { return h.findObject(name)->getComponent<SpriteRenderer>(); };
  const struct {
    const char* change;
    std::function<void()> apply;
  } frames[] = {
      {"first sight", [] {}},
      {"the same again: kept from now", [] {}},
      {"kept", [] {}},
      {"a tint",
       [&] {
         sprite("Up")->color = {0.9f, 0.5f, 0.1f, 1};
       }},
      {"translucent",
       [&] {
         sprite("Down")->color = {1, 1, 1, 0.4f};
       }},
      {"both",
       [&] {
         sprite("Odd")->color = {0.3f, 1, 0.7f, 0.75f};
       }},
      {"back to plain",
       [&] {
         sprite("Up")->color = {1, 1, 1, 1};
       }},
      {"new pixels",
       [&] {
         auto img = std::const_pointer_cast<PixelImage>(sprite("Down")->sprite->image);
         img->rgba.assign(img->rgba.size(), 140);
         img->touch();
       }},
  };
  int frame = 0;
  for (const auto& f : frames) {
    f.apply();
    const float grow = 1 + 0.07f * static_cast<float>(frame++);
    h.findObject("Growing")->transform().setLocalScale({grow, grow, 1});
    h.findObject("Shrinking")->transform().setLocalScale({1 / grow, 1 / grow, 1});
    h.step();
    EXPECT_EQ(h.frame().rgba, drawnBySdl().rgba) << f.change;
  }
  // Up, Down and Odd stay at one size on the screen. Growing and Shrinking change size
  // every frame and are stretched in the shared scratch picture, Edge is cut by the
  // screen and drawn by SDL itself.
  EXPECT_EQ(renderer.stretchedKept(), 3u);
}

}  // namespace
}  // namespace tamrix
