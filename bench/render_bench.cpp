// Headless drawing cost: one engine frame with 1000 sprites through SpriteDrawSource and
// SdlRenderer, against raw SDL_Renderer calls drawing the same 1000 textured quads on the
// same software renderer and surface.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace tamrix;

constexpr int kSprites = 1000;
constexpr int kSpritePx = 64;
constexpr int kW = 720, kH = 1280;

// Same screen positions for both: top-left corners inside the 720x1280 surface.
std::vector<SDL_FPoint> positions() {
  std::vector<SDL_FPoint> p;
  // The fixed seed makes every call return the same list, so both benchmarks draw at identical
  // positions.
  std::uint32_t s = 12345;
  // Unsigned arithmetic wraps modulo 2^32. The shift drops the low bits, which repeat with short
  // periods in such a generator.
  auto next = [&] { return (s = s * 1664525u + 1013904223u) >> 8; };
  // The remainders keep x in 0..655 and y in 0..1215, so a 64-pixel quad never crosses the surface
  // edge. Braces evaluate left to right, which fixes x as the first number drawn.
  for (int i = 0; i < kSprites; ++i)
    p.push_back({static_cast<float>(next() % (kW - kSpritePx)), static_cast<float>(next() % (kH - kSpritePx))});
  return p;
}

PixelImage spriteImage() {
  PixelImage img = PixelImage::filled(kSpritePx, kSpritePx, {0.2f, 0.6f, 0.9f, 1});
  // Clears the alpha byte of each pixel on the diagonal: for i = 1 that is byte (64 + 1) * 4 + 3 =
  // 263.
  for (int i = 0; i < kSpritePx; ++i) img.rgba[static_cast<std::size_t>(i * kSpritePx + i) * 4 + 3] = 0;  // some alpha
  return img;
}

void BM_EngineFrame1000Sprites(benchmark::State& state) {
  setLogToStderr(false);
  SdlBackendOptions o;
  o.audio = false;
  o.headless = true;
  o.drawUnchanged = true;  // every frame drawn: these figures are the cost of drawing one
  EngineOptions eo;
  eo.backend = SdlBackend::create(o);
  eo.settingsWriterThread = false;
  eo.dataDir = "/tmp/tamrix-render-bench";
  Engine engine(std::move(eo));
  auto image = std::make_shared<PixelImage>(spriteImage());
  const auto pos = positions();
  engine.scenes().registerScene("bench", [&](Scene& s) {
    auto& cam = s.createObject("cam");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>();
    // One sprite is shared by all the objects, matching the single texture of the raw benchmark.
    const SpritePtr sprite = makeSprite("b", image, 100);  // 100 px per unit at 720x1280
    for (int i = 0; i < kSprites; ++i) {
      auto& obj = s.createObject("s");
      // Turns the top-left pixel corner into the quad's centre, then into world units with y
      // pointing up. A corner at (0, 0) has its centre at (32, 32) and lands at (-3.28, 6.08).
      const float cx = pos[static_cast<std::size_t>(i)].x + kSpritePx / 2.0f,
                  cy = pos[static_cast<std::size_t>(i)].y + kSpritePx / 2.0f;
      obj.transform().setLocalPosition({(cx - kW / 2.0f) / 100, (kH / 2.0f - cy) / 100});
      obj.addComponent<SpriteRenderer>().sprite = sprite;
    }
  });
  engine.scenes().loadNow(engine.scene(), "bench");
  // The first frame runs untimed, so one-off work done in it does not count.
  engine.step();
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_EngineFrame1000Sprites)->Unit(benchmark::kMillisecond);

void BM_RawSdl1000Quads(benchmark::State& state) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  const PixelImage img = spriteImage();
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSpritePx, kSpritePx);
  // The pitch is in bytes: 64 pixels of 4 bytes make 256 a row.
  SDL_UpdateTexture(tex, nullptr, img.rgba.data(), kSpritePx * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const auto pos = positions();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 18, 20, 28, 255);
    SDL_RenderClear(r);
    for (const SDL_FPoint& p : pos) {
      const SDL_FRect dst{p.x, p.y, kSpritePx, kSpritePx};
      SDL_RenderCopyF(r, tex, nullptr, &dst);
    }
    // SDL may queue draw calls until the present, so it has to be inside the timed loop for their
    // cost to be counted.
    SDL_RenderPresent(r);
  }
  // The order matters: destroying the renderer also frees its textures, and the renderer draws
  // into the surface, so the surface goes last.
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}
BENCHMARK(BM_RawSdl1000Quads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
