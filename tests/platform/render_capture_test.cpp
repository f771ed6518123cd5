// Captures: a camera drawn on demand into its own target with the UI it draws, the whole
// screen drawn into a target, RGB PNGs without alpha, and cut-outs partly off the image.
#include <gtest/gtest.h>

#include "platform/render/render_texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_test_util.h"

namespace tamrix::test {
namespace {

// An overlay canvas whose right half is one opaque colour.
void addRightHalfOverlay(Scene& s, Color c) {
  auto& root = s.createObject("Overlay");
  root.addComponent<Canvas>();
  auto& half = root.createChild("RightHalf").addComponent<RectTransform>();
  half.anchorMin = {0.5f, 0};
  half.anchorMax = {1, 1};
  half.sizeDelta = {0, 0};
  half.sceneObject().addComponent<Image>().color = c;
}

int pngColourType(const std::vector<std::uint8_t>& png) { return png.size() > 25 ? png[25] : -1; }

TEST(RenderCapture, MainCameraDrawsItsOverlaysIntoATargetOfAnotherSize) {
  HeadlessEngine h(videoOptions(360, 640));
  h.buildScene("s", [](Scene& s) {
    addCamera(s, {0, 0, 1, 1}).letterboxColor = {0, 1, 0, 1};
    addRightHalfOverlay(s, {1, 0, 0, 1});
  });
  // Twice as wide as the reference shape: letterbox left and right of a 1000 x 1778 viewport.
  auto rt = RenderTexture::create(2000, 1778);
  Camera::main()->renderOnce(*rt);
  const PixelImage px = rt->readPixels();
  ASSERT_EQ(px.width, 2000);
  EXPECT_TRUE(near(px.pixel(50, 900), rgba(0, 255, 0)));    // letterbox
  EXPECT_TRUE(near(px.pixel(700, 900), rgba(0, 0, 255)));   // left half of the viewport
  EXPECT_TRUE(near(px.pixel(1300, 900), rgba(255, 0, 0)));  // the overlay, laid out on the target
  EXPECT_TRUE(near(px.pixel(1950, 900), rgba(0, 255, 0)));
  // The window's own layout is untouched by the capture.
  EXPECT_EQ(Camera::displaySize().x, 360);
  h.step();
  EXPECT_TRUE(near(h.frame().pixel(300, 320), rgba(255, 0, 0)));
}

TEST(RenderCapture, ACameraWithItsOwnTargetDrawsNoOverlay) {
  HeadlessEngine h(videoOptions(360, 640));
  auto rt = RenderTexture::create(72, 128);
  h.buildScene("s", [&](Scene& s) {
    addCamera(s, {0, 0, 1, 1});
    auto& shot = s.createObject("ShotCamera");
    shot.transform().setLocalPosition({0, 0, -10});
    auto& cam = shot.addComponent<Camera>();
    cam.isMain = false;
    cam.depth = -1;
    cam.backgroundColor = {0, 0, 0, 1};
    cam.targetTexture = rt;
    addRightHalfOverlay(s, {1, 0, 0, 1});
    addSprite(s, "dot", {0, 0}, {1, 1, 1, 1});
  });
  Camera* shot = h.findObject("ShotCamera")->getComponent<Camera>();
  shot->renderOnce(*rt);
  const PixelImage px = rt->readPixels();
  EXPECT_TRUE(near(px.pixel(36, 64), rgba(255, 255, 255)));  // the sprite
  EXPECT_TRUE(near(px.pixel(60, 20), rgba(0, 0, 0)));        // no UI over it
}

TEST(RenderCapture, TheScreenDrawnIntoATargetIsTheFrame) {
  HeadlessEngine h(videoOptions(360, 640));
  h.buildScene("s", [](Scene& s) {
    addCamera(s, {0, 0, 1, 1});
    addSprite(s, "dot", {1, 1}, {1, 1, 0, 1});
    addRightHalfOverlay(s, {1, 0, 0, 0.5f});
  });
  h.step();
  auto rt = RenderTexture::create(360, 640);
  Camera::renderScreenOnce(*rt);
  EXPECT_EQ(rt->readPixels().rgba, h.frame().rgba);
}

TEST(RenderCapture, RgbPngsCarryNoAlphaChannel) {
  HeadlessEngine h(videoOptions(8, 8));  // installs the image codec
  PixelImage img = PixelImage::filled(3, 2, {1, 0.5f, 0, 1});
  const auto rgbaPng = encodePng(img);
  const auto rgbPng = encodePng(img, PngChannels::Rgb);
  EXPECT_EQ(pngColourType(rgbaPng), 6);
  EXPECT_EQ(pngColourType(rgbPng), 2);
  const PixelImage back = decodeImage(rgbPng);
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, img.rgba);
}

TEST(RenderCapture, ACutOutPartlyOutsideTheImageIsTransparentThere) {
  PixelImage img = PixelImage::filled(4, 4, {1, 1, 1, 1});
  const PixelImage cut = cropImage(img, 2, -1, 4, 3);
  ASSERT_EQ(cut.width, 4);
  ASSERT_EQ(cut.height, 3);
  EXPECT_EQ(cut.pixel(0, 0), 0u);                   // above the image
  EXPECT_EQ(cut.pixel(0, 1), rgba(255, 255, 255));  // image (2, 0)
  EXPECT_EQ(cut.pixel(1, 2), rgba(255, 255, 255));
  EXPECT_EQ(cut.pixel(2, 1), 0u);  // right of the image
  EXPECT_EQ(cropImage(img, 10, 10, 2, 2).rgba, std::vector<std::uint8_t>(16, 0));
  EXPECT_TRUE(cropImage(img, 0, 0, 0, 3).empty());
}

}  // namespace
}  // namespace tamrix::test
