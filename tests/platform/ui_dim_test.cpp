// Translucent fills and full-screen dims on the off-screen screen: the renderer blends
// them through tables read from SDL and keeps the picture under a steady dim, and every
// frame is pixel for pixel what SDL draws into a target, where neither shortcut applies.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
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

// Blocks of several colours, one of them translucent, under an overlay canvas.
void buildField(Scene& s) {
  test::addCamera(s, {0.2f, 0.3f, 0.4f, 1});
  const Color colours[] = {{0.9f, 0.5f, 0.1f, 1}, {0.1f, 0.8f, 0.3f, 1}, {1, 1, 1, 1}, {0.3f, 0.2f, 0.9f, 0.6f}};
  for (int i = 0; i < 24; ++i)
    test::addSprite(s, "Block", {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) * 1.5f - 3},
                    colours[i % 4]);
  s.createObject("Overlay").addComponent<Canvas>();
}

RectTransform& addFill(test::HeadlessEngine& h, const char* name, Color c) {
  auto& rt = h.findObject("Overlay")->createChild(name).addComponent<RectTransform>();
  rt.sceneObject().addComponent<Image>().color = c;
  return rt;
}

RectTransform& addDim(test::HeadlessEngine& h, Color c) {
  RectTransform& dim = addFill(h, "Dim", c);
  dim.anchorMin = {0, 0};
  dim.anchorMax = {1, 1};
  dim.sizeDelta = {0, 0};
  return dim;
}

PixelImage drawnBySdl() {
  auto rt = RenderTexture::create(720, 1280);
  Camera::renderScreenOnce(*rt);
  return rt->readPixels();
}

std::uint64_t itemsDrawn(test::HeadlessEngine& h) {
  return h.engine().backendAs<SdlBackend>()->renderer().itemsDrawn();
}

TEST(UiDim, TranslucentFillsBlendExactlyAsSdlDoes) {
  const struct {
    Color colour;
    Vec2 at, size;  // reference pixels from the centre; half pixels and the screen's edge included
  } fills[] = {
      {{0.027f, 0.035f, 0.051f, 0.72f}, {0, 0}, {720, 1280}}, {{1, 0, 0, 0.5f}, {100.5f, -40.25f}, {333.3f, 201.7f}},
      {{0.2f, 0.9f, 0.6f, 0.01f}, {-300, 600}, {400, 200}},   {{1, 1, 1, 0.999f}, {0, -200}, {0.4f, 90}},
      {{0, 0, 0, 0.3f}, {-250.75f, 100}, {180, 0.6f}},
  };
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("field", buildField);
  for (const auto& f : fills) {
    RectTransform& rt = addFill(h, "Fill", f.colour);
    rt.anchoredPosition = f.at;
    rt.sizeDelta = f.size;
    h.step();
    EXPECT_EQ(h.frame().rgba, drawnBySdl().rgba) << "fill at " << f.at.x << ", " << f.at.y;
    destroy(rt.sceneObject());
    h.step();
  }
}

TEST(UiDim, TheScreenUnderASteadyDimIsKeptAndFollowsEveryChange) {
  // Frames alike are drawn here, as under a window that moves over the dim.
  test::HarnessOptions o = test::videoOptions();
  o.drawUnchanged = true;
  test::HeadlessEngine h(o);
  h.buildScene("field", buildField);
  addDim(h, {0.027f, 0.035f, 0.051f, 0.72f});
  RectTransform& label = addFill(h, "Label", {1, 1, 1, 1});
  label.sizeDelta = {200, 60};
  h.step();
  const PixelImage first = h.frame();
  EXPECT_EQ(first.rgba, drawnBySdl().rgba);
  h.step();  // the same again: now the screen under the dim is kept
  const std::uint64_t before = itemsDrawn(h);
  h.step();
  EXPECT_EQ(itemsDrawn(h) - before, 1u) << "only the label over the dim";
  EXPECT_EQ(h.frame().rgba, first.rgba);

  // Whatever changes under the dim or over it shows in the next frame, as SDL draws it.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"a block moves",
       [&] {
         h.findObject("Block")->transform().setLocalPosition({0.3f, 0.7f, 0});
       }},
      {"a block's colour",
       [&] {
         h.findObject("Block")->getComponent<SpriteRenderer>()->color = {0, 0, 0, 1};
       }},
      {"a block's pixels",
       [&] {
         auto img = std::const_pointer_cast<PixelImage>(
             h.findObject("Block")->getComponent<SpriteRenderer>()->sprite->image);
         img->rgba.assign(img->rgba.size(), 90);
         img->touch();
       }},
      {"the dim's alpha", [&] { h.findObject("Dim")->getComponent<Image>()->color.a = 0.4f; }},
      {"the background",
       [&] {
         Camera::main()->backgroundColor = {0.5f, 0.1f, 0.1f, 1};
       }},
      {"the label",
       [&] {
         label.anchoredPosition = {40, 300};
       }},
  };
  for (const auto& c : changes) {
    for (int i = 0; i < 3; ++i) h.step();  // kept again
    const PixelImage kept = h.frame();
    c.apply();
    h.step();
    EXPECT_NE(h.frame().rgba, kept.rgba) << c.change;
    EXPECT_EQ(h.frame().rgba, drawnBySdl().rgba) << c.change;
  }
}

TEST(UiDim, AnImageOfOneColourScaledOverTheScreenBlendsExactlyAsSdlDoes) {
  const struct {
    Color pixels, tint;
    Vec2 at;
    float scale;  // of a 4 px image at 100 px per unit
  } shades[] = {
      {{0.02f, 0.03f, 0.05f, 0.7f}, {1, 1, 1, 1}, {0, 0}, 800},  // far past the screen, as the tutorial's
      {{0.02f, 0.03f, 0.05f, 0.7f}, {1, 1, 1, 0.5f}, {0.3f, -0.2f}, 800},
      {{1, 0.5f, 0, 0.4f}, {0.5f, 1, 1, 1}, {-1.3f, 2.1f}, 40},  // inside the screen
      {{0, 0.5f, 1, 1}, {1, 1, 1, 1}, {0.25f, 0.5f}, 33.3f},
      {{1, 1, 1, 0.3f}, {1, 1, 1, 1}, {3.2f, 0}, 50},  // over the screen's edge
  };
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("field", buildField);
  for (const auto& c : shades) {
    auto& o = h.scene().createObject("Shade");
    o.transform().setLocalPosition(c.at);
    o.transform().setLocalScale({c.scale, c.scale, 1});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = makeSprite("shade", std::make_shared<PixelImage>(PixelImage::filled(4, 4, c.pixels)), 100);
    sr.color = c.tint;
    sr.sortingOrder = 50;
    h.step();
    EXPECT_EQ(h.frame().rgba, drawnBySdl().rgba) << "at " << c.at.x << ", " << c.at.y << " scaled " << c.scale;
    destroy(o);
    h.step();
  }
}

}  // namespace
}  // namespace tamrix
