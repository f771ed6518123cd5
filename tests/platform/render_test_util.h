#pragma once
// Small helpers shared by the rendering tests: a camera scene and solid sprites.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/headless_engine.h"

namespace tamrix::test {

// 0xRRGGBBAA.
constexpr std::uint32_t rgba(int r, int g, int b, int a = 255) {
  return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
         (static_cast<std::uint32_t>(b) << 8) | static_cast<std::uint32_t>(a);
}

// Channel-wise comparison with a tolerance for blending round-off.
inline ::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tol = 3) {
  for (int s = 0; s < 32; s += 8) {
    const int g = static_cast<int>((got >> s) & 0xff), w = static_cast<int>((want >> s) & 0xff);
    if (std::abs(g - w) > tol) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "got %08x, want %08x", got, want);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

// Units of 100 px: the default camera (orthographicSize 6.4) at 720x1280 is 100 px per unit.
inline SpritePtr solidSprite(Color c, int px = 100) {
  return makeSprite("solid", std::make_shared<PixelImage>(PixelImage::filled(px, px, c)), 100);
}

inline Camera& addCamera(Scene& s, Color background = {0, 0, 0, 1}) {
  auto& o = s.createObject("Main Camera");
  o.transform().setLocalPosition({0, 0, -10});
  auto& cam = o.addComponent<Camera>();
  cam.backgroundColor = background;
  return cam;
}

inline SpriteRenderer& addSprite(Scene& s, const char* name, Vec2 pos, Color c, int order = 0, int px = 100) {
  auto& o = s.createObject(name);
  o.transform().setLocalPosition(pos);
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = solidSprite(c, px);
  r.sortingOrder = order;
  return r;
}

inline HarnessOptions videoOptions(int w = 720, int h = 1280) {
  HarnessOptions o;
  o.video = true;
  o.width = w;
  o.height = h;
  return o;
}

}  // namespace tamrix::test
