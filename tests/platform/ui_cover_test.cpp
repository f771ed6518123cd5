// An opaque panel over the whole screen hides what is under it: the renderer skips those
// draws, and the picture is exactly what drawing everything would give. A panel that lets
// anything through (translucent, or a pixel short of an edge) hides nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_test_util.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

constexpr int kSprites = 40;
constexpr Color kPanel{0.071f, 0.082f, 0.110f, 1};

// A camera, a field of sprites, and an overlay canvas with a stretched panel and a small
// label on it.
void buildCoveredScene(Scene& s) {
  test::addCamera(s, {0.2f, 0.2f, 0.2f, 1});
  for (int i = 0; i < kSprites; ++i)
    test::addSprite(s, "Block", {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 3},
                    {0.9f, 0.5f, 0.1f, 1});
  Canvas& overlay = s.createObject("Menu").addComponent<Canvas>();
  auto& panel = overlay.sceneObject().createChild("Background").addComponent<RectTransform>();
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {0, 0};
  panel.sceneObject().addComponent<Image>().color = kPanel;
  auto& label = overlay.sceneObject().createChild("Label").addComponent<RectTransform>();
  label.sizeDelta = {100, 40};
  label.sceneObject().addComponent<Image>().color = {1, 1, 1, 1};
}

struct Drawn {
  PixelImage frame;
  std::uint64_t items = 0;
};

Drawn drawOnce(test::HeadlessEngine& h) {
  SdlRenderer& r = h.engine().backendAs<SdlBackend>()->renderer();
  const std::uint64_t before = r.itemsDrawn();
  h.step();
  return {h.frame(), r.itemsDrawn() - before};
}

TEST(UiCover, AnOpaqueFullScreenPanelHidesWhatIsUnderItPixelsAsIfAllWereDrawn) {
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("menu", buildCoveredScene);
  const Drawn covered = drawOnce(h);
  EXPECT_EQ(covered.items, 2u) << "the panel and the label only";

  // The same picture the long way: an alpha a hair under one still rounds to 255, but the
  // panel no longer counts as opaque, so everything under it is drawn and blended away.
  Image& panel = *h.findObject("Background")->getComponent<Image>();
  panel.color.a = 0.9999f;
  const Drawn all = drawOnce(h);
  EXPECT_EQ(all.items, static_cast<std::uint64_t>(kSprites) + 2);
  ASSERT_EQ(covered.frame.width, all.frame.width);
  ASSERT_EQ(covered.frame.height, all.frame.height);
  EXPECT_TRUE(covered.frame.rgba == all.frame.rgba) << "the skipped draws changed the picture";
  EXPECT_EQ(covered.frame.pixel(360, 640), 0xffffffffu);  // the label on top
}

TEST(UiCover, ATranslucentPanelHidesNothing) {
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("menu", buildCoveredScene);
  h.findObject("Background")->getComponent<Image>()->color = {kPanel.r, kPanel.g, kPanel.b, 0.9f};
  const Drawn d = drawOnce(h);
  EXPECT_EQ(d.items, static_cast<std::uint64_t>(kSprites) + 2);
  // A block shows through: the pixel at its centre differs from the bare background's.
  const Vec2 block = h.engine().scene().findComponent<Camera>()->worldToScreen({-2.5f, -3, 0});
  const Vec2 gap = h.engine().scene().findComponent<Camera>()->worldToScreen({-2.5f, 5.5f, 0});
  EXPECT_NE(d.frame.pixel(static_cast<int>(block.x), static_cast<int>(block.y)),
            d.frame.pixel(static_cast<int>(gap.x), static_cast<int>(gap.y)));
}

TEST(UiCover, APanelAPixelShortOfTheEdgeHidesNothing) {
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("menu", buildCoveredScene);
  auto* panel = h.findObject("Background")->getComponent<RectTransform>();
  panel->anchoredPosition = {0.5f, 0};
  panel->sizeDelta = {-1, 0};  // the left column of pixels stays open
  const Drawn d = drawOnce(h);
  EXPECT_EQ(d.items, static_cast<std::uint64_t>(kSprites) + 2);
}

}  // namespace
}  // namespace tamrix
