/*
 * Builds a small scene that exercises sprites, draw order, transparency, text and a button. One
 * block image is drawn in code and shared by four sprite renderers, each of which tints, turns and
 * orders it from a table. A separate canvas holds a text line and a button whose click writes a
 * log line and changes that text. The builder is registered with the scene manager under the demo
 * scene's name.
 */
#include "scene_builders/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "session/palette.h"

namespace tamrix {
namespace {

// Layout (world units; the play area is 7.2 x 12.8 around the origin).
constexpr float kCameraZ = -10;
constexpr int kBlockPixels = 128;
constexpr float kBlockPixelsPerUnit = 64;  // 2 units across
constexpr float kCornerRadius = 0.22f;     // of the block size
constexpr float kBevel = 0.12f;

// One row of the block table. Rotation is in degrees about z, and a higher sortingOrder draws
// later, over the lower ones.
struct DemoBlock {
  const char* name;
  Vec2 position;
  float rotation;
  Color color;
  int sortingOrder;
};
// Colour-blind-safe hues; the three overlap so their order shows.
constexpr DemoBlock kBlocks[] = {
    {"Blue Block", {-1.2f, 2.6f}, 0, {0.00f, 0.45f, 0.70f, 1}, 0},
    {"Orange Block", {0.0f, 1.6f}, 15, {0.90f, 0.62f, 0.00f, 1}, 2},
    {"Green Block", {1.2f, 2.6f}, 0, {0.00f, 0.62f, 0.45f, 1}, 1},
    {"Glass Block", {0.0f, 3.4f}, 45, {0.80f, 0.47f, 0.65f, 0.55f}, 3},
};
// A text line and a button below the blocks (canvas units, from the centre).
constexpr Vec2 kLabelAt{0, -250};
constexpr Vec2 kLabelSize{600, 80};
constexpr Vec2 kButtonAt{0, -420};
constexpr Vec2 kButtonSize{320, 110};
constexpr Color kButtonColor{0.0f, 0.45f, 0.70f, 1};

// A rounded square with a soft bevel: white, tinted by the renderer's colour.
std::shared_ptr<PixelImage> makeBlockImage() {
  auto img = std::make_shared<PixelImage>(PixelImage::filled(kBlockPixels, kBlockPixels, {1, 1, 1, 0}));
  const float n = kBlockPixels, r = kCornerRadius * n;
  for (int y = 0; y < kBlockPixels; ++y) {
    for (int x = 0; x < kBlockPixels; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // How far the pixel's centre reaches into a corner zone on each axis, 0 along the straight
      // sides and in the middle. Only where both are above 0 does the rounding cut anything away.
      const float dx = std::max({r - px, px - (n - r), 0.0f}), dy = std::max({r - py, py - (n - r), 0.0f});
      const float outside = std::sqrt(dx * dx + dy * dy) - r;  // < 0 inside the rounded square
      // Fades over one pixel across the outline. With r = 28.16, the corner pixel has dx = dy =
      // 27.66, lies about 10.96 outside and gets alpha 0; a pixel halfway along a side has outside
      // = -0.5 and gets alpha 1.
      const float alpha = clamp01(0.5f - outside);
      // Distance to the nearest side as a share of the bevel's width, 0.12 * 128 = 15.36 pixels.
      // From 1 upwards the pixel is on the flat face.
      const float edge = std::min({px, py, n - px, n - py}) / (kBevel * n);
      // The bevel darkens towards the rim, and the diagonal px + py = n splits it into a lighter
      // and a darker half. At edge 0.5 the base is 0.875, giving 0.925 on one side and 0.825 on
      // the other; at edge 1 both reach the face's 1.0.
      const float light = edge < 1 ? 0.75f + 0.25f * edge + (px + py < n ? 0.1f : -0.1f) * (1 - edge) : 1.0f;
      auto* p = &img->rgba[static_cast<std::size_t>(y * kBlockPixels + x) * 4];
      const auto v = static_cast<std::uint8_t>(std::clamp(light, 0.0f, 1.0f) * 255);
      p[0] = p[1] = p[2] = v;
      p[3] = static_cast<std::uint8_t>(alpha * 255);
    }
  }
  return img;
}

}  // namespace

void buildDemoScene(Scene& scene) {
  auto& camObj = scene.createObject("Main Camera");
  camObj.transform().setLocalPosition({0, 0, kCameraZ});
  camObj.addComponent<Camera>().backgroundColor = palette::kWorldBackground;

  const SpritePtr block = makeSprite("block", makeBlockImage(), kBlockPixelsPerUnit);
  for (const DemoBlock& b : kBlocks) {
    auto& o = scene.createObject(b.name);
    o.transform().setLocalPosition(b.position);
    o.transform().setLocalEulerZ(b.rotation);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = block;
    r.color = b.color;
    r.sortingOrder = b.sortingOrder;
  }

  auto& canvas = scene.createObject("Demo Canvas");
  canvas.addComponent<Canvas>();
  auto& label = canvas.createChild("Demo Text").addComponent<RectTransform>();
  label.anchoredPosition = kLabelAt;
  label.sizeDelta = kLabelSize;
  Text& text = label.sceneObject().addComponent<Text>();
  text.text = "Tamrix";
  text.fontSize = 48;
  text.alignment = TextAnchor::MiddleCenter;
  auto& button = canvas.createChild("Demo Button").addComponent<RectTransform>();
  button.anchoredPosition = kButtonAt;
  button.sizeDelta = kButtonSize;
  button.sceneObject().addComponent<Image>().color = kButtonColor;
  // The listener keeps a Ref and tests it, so a click after the text is gone only logs.
  Ref<Text> label_ = &text;
  button.sceneObject().addComponent<Button>().onClick.addListener([label_] {
    logLine("Demo button");
    if (label_) label_->text = "Clicked";
  });
}

void registerDemoScene(SceneManager& scenes) { scenes.registerScene(kDemoSceneName, buildDemoScene); }

}  // namespace tamrix
