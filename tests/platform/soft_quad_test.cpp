// The software screen's own rotated-quad rasterizer against SDL's: the same quad drawn by
// SDL_RenderGeometry into one surface and by blendQuadLikeSdl into a copy of it, every
// pixel compared, over angles, sizes, half and odd sub-pixel placings, translucent texels,
// texture sub-rectangles, clips and the screen's edges.
#include "platform/sdl/soft_quad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/render_texture.h"
#include "render_test_util.h"

namespace tamrix {
namespace {

constexpr int kW = 160, kH = 120;

struct Quad {
  float xy[8], uv[8];
};

// A w x h rectangle centred at (cx, cy) turned by deg, over the texture part u0..u1, v0..v1:
// the corners as the renderer builds them.
Quad rotated(float cx, float cy, float w, float h, float deg, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
  const float rad = -deg * 3.14159265358979f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
  const float hx = w * 0.5f, hy = h * 0.5f;
  const float px[4] = {-hx, hx, hx, -hx}, py[4] = {-hy, -hy, hy, hy};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  Quad q{};
  for (int i = 0; i < 4; ++i) {
    q.xy[2 * i] = cx + px[i] * cs - py[i] * sn;
    q.xy[2 * i + 1] = cy + px[i] * sn + py[i] * cs;
    q.uv[2 * i] = us[i];
    q.uv[2 * i + 1] = vs[i];
  }
  return q;
}

// Texels of every kind: opaque, clear, and alpha steps with colour in every channel.
std::vector<std::uint32_t> texels(int w, int h) {
  std::vector<std::uint32_t> t(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
      const std::uint32_t a = (ux + uy) % 5 == 0 ? 255 : (ux * 37 + uy * 11) % 256;
      t[static_cast<std::size_t>(y * w + x)] = (a << 24) | ((ux * 29u % 256) << 16) | ((uy * 53u % 256) << 8) |
                                               (ux * uy * 7u % 256);
    }
  return t;
}

SDL_Surface* background() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      px[y * (s->pitch / 4) + x] = ((200u + static_cast<std::uint32_t>(x % 56)) << 24) |
                                   ((static_cast<std::uint32_t>(x) * 3u % 256) << 16) |
                                   ((static_cast<std::uint32_t>(y) * 5u % 256) << 8) | 77u;
  return s;
}

struct Case {
  Quad quad;
  int texW, texH;
  SDL_Rect clip;            // w < 0: none
  std::uint8_t modulation;  // texture colour and alpha modulation, which SDL's triangles ignore
};

// SDL's picture of the case, and ours; false when ours declined to draw.
bool drawBoth(const Case& c, std::vector<std::uint32_t>& bySdl, std::vector<std::uint32_t>& byUs) {
  const std::vector<std::uint32_t> tex = texels(c.texW, c.texH);
  SDL_Surface* a = background();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(a);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.texW, c.texH);
  SDL_UpdateTexture(t, nullptr, tex.data(), c.texW * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, c.modulation, 255, c.modulation);
  SDL_SetTextureAlphaMod(t, c.modulation);
  SDL_RenderSetClipRect(r, c.clip.w < 0 ? nullptr : &c.clip);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{c.quad.xy[2 * i], c.quad.xy[2 * i + 1]}, {255, 255, 255, 255}, {c.quad.uv[2 * i], c.quad.uv[2 * i + 1]}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t, v, 4, kIndices, 6);
  SDL_RenderFlush(r);

  SDL_Surface* b = background();
  const SoftClip clip = c.clip.w < 0 ? SoftClip{0, 0, kW, kH} : SoftClip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  const bool drew = blendQuadLikeSdl({static_cast<std::uint32_t*>(b->pixels), b->pitch / 4, kW, kH}, clip,
                                     {tex.data(), c.texW, c.texH}, c.quad.xy, c.quad.uv);
  const auto* pa = static_cast<const std::uint32_t*>(a->pixels);
  const auto* pb = static_cast<const std::uint32_t*>(b->pixels);
  bySdl.assign(pa, pa + kW * kH);
  byUs.assign(pb, pb + kW * kH);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return drew;
}

// Two corners on one row or column of the screen: the quad may be a rectangle to SDL.
bool cornersInLine(const Quad& q) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (q.xy[2 * i] == q.xy[2 * j] || q.xy[2 * i + 1] == q.xy[2 * j + 1]) return true;
  return false;
}

// The first differing pixel, or "" when the pictures agree.
std::string firstDifference(const std::vector<std::uint32_t>& want, const std::vector<std::uint32_t>& got) {
  for (std::size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i]) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "pixel (%zu, %zu): SDL %08x, ours %08x", i % kW, i / kW, want[i], got[i]);
      return buf;
    }
  return "";
}

TEST(SoftQuad, WritesExactlySdlsPixelsForRotatedQuads) {
  const float angles[] = {0.5f, 7, 30, 45, 89.9f, 91, 135, 180.3f, 222, 270.7f, 333, -17};
  const struct { float w, h; } sizes[] = {{1, 1}, {2.5f, 7}, {13, 9}, {40, 40}, {63.7f, 30.2f}, {118, 118}};
  const struct {
    float x, y;
  } centres[] = {{80, 60}, {80.5f, 60.5f}, {33.25f, 71.75f}, {120.999f, 40.001f}, {2, 3}, {158.6f, 118.4f}, {-10, 60}};
  const struct { float u0, v0, u1, v1; } parts[] = {{0, 0, 1, 1}, {0.25f, 0.5f, 0.75f, 1}, {0.1f, 0, 0.3f, 0.2f}};
  const SDL_Rect clips[] = {{0, 0, -1, -1}, {20, 15, 100, 70}, {79, 0, 81, 120}, {0, 59, 160, 3}};
  const struct { int w, h; } textures[] = {{13, 9}, {1, 1}, {64, 48}};
  int n = 0;
  for (float deg : angles)
    for (const auto& s : sizes)
      for (const auto& c : centres) {
        ++n;
        const auto& p = parts[n % 3];
        const auto& tex = textures[(n / 3) % 3];
        const Case k{rotated(c.x, c.y, s.w, s.h, deg, p.u0, p.v0, p.u1, p.v1), tex.w, tex.h, clips[(n / 2) % 4],
                     static_cast<std::uint8_t>(n % 2 ? 255 : 90)};
        std::vector<std::uint32_t> bySdl, byUs;
        const std::string what = "angle " + std::to_string(deg) + ", " + std::to_string(s.w) + "x" +
                                 std::to_string(s.h) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y);
        if (drawBoth(k, bySdl, byUs))
          EXPECT_EQ(firstDifference(bySdl, byUs), "") << what;
        else  // SDL draws these itself
          EXPECT_TRUE(cornersInLine(k.quad)) << what;
      }
}

TEST(SoftQuad, DeclinesWhatSdlDrawsAnotherWayAndDrawsNothingThen) {
  const struct {
    const char* what;
    Quad quad;
  } cases[] = {
      {"an axis-aligned rectangle", rotated(80, 60, 40, 30, 0)},
      {"a quarter turn, corners on whole pixels", rotated(80, 60, 40, 30, 90)},
      {"texture coordinates past 1", rotated(80, 60, 40, 30, 30, 0, 0, 1.5f, 1)},
      {"a corner far off the screen", rotated(80, 60, 20000, 30, 30)},
  };
  const std::vector<std::uint32_t> tex = texels(13, 9);
  for (const auto& c : cases) {
    SDL_Surface* s = background();
    SDL_Surface* untouched = background();
    EXPECT_FALSE(blendQuadLikeSdl({static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, kW, kH}, {0, 0, kW, kH},
                                  {tex.data(), 13, 9}, c.quad.xy, c.quad.uv))
        << c.what;
    EXPECT_EQ(std::memcmp(s->pixels, untouched->pixels, static_cast<std::size_t>(s->pitch) * kH), 0) << c.what;
    SDL_FreeSurface(s);
    SDL_FreeSurface(untouched);
  }
}

// Through the engine: turning sprites on the off-screen screen, which take the rasterizer,
// against the same frame drawn by SDL into a render target, which never does. Colours and
// half-clear texels, and sprites over the screen's edges.
TEST(SoftQuad, TurningSpritesOnTheScreenAreWhatSdlDrawsIntoATarget) {
  test::HeadlessEngine h(test::videoOptions());
  h.buildScene("turning", [](Scene& s) {
    test::addCamera(s, {0.2f, 0.3f, 0.4f, 1});
    const Color colours[] = {{1, 1, 1, 1}, {0.9f, 0.5f, 0.1f, 1}, {1, 1, 1, 0.5f}, {0.3f, 0.2f, 0.9f, 0.6f}};
    auto halfClear = std::make_shared<PixelImage>(PixelImage::filled(37, 23, {0.8f, 0.2f, 0.6f, 0.45f}));
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; x += 3) halfClear->rgba[static_cast<std::size_t>((y * 37 + x) * 4 + 3)] = 255;
    for (int i = 0; i < 18; ++i) {
      // Spread over and past the screen (3.6 x 6.4 units from the centre each way).
      SpriteRenderer& r = test::addSprite(s, "Turning",
                                          {static_cast<float>(i % 6) * 1.45f - 3.7f,
                                           static_cast<float>(i / 6) * 5.3f - 6.1f},
                                          colours[i % 4]);
      if (i % 3 == 1) r.sprite = makeSprite("half clear", halfClear, 20);
      r.transform().setLocalEulerZ(static_cast<float>(i) * 23.7f + 0.3f);
    }
  });
  for (int frame = 0; frame < 4; ++frame) {
    for (SceneObject* o : h.scene().roots())
      if (o->name() == "Turning") o->transform().setLocalEulerZ(o->transform().localEulerZ() + 11.3f);
    h.step();
    auto target = RenderTexture::create(720, 1280);
    Camera::renderScreenOnce(*target);
    EXPECT_EQ(h.frame().rgba, target->readPixels().rgba) << "frame " << frame;
  }
}

}  // namespace
}  // namespace tamrix
