// A bare SDL program for comparison with tamrix's start-up time and memory: a window (or
// the software renderer on an off-screen surface with --headless) cleared and presented
// for --frames N frames; with --blend each frame also draws one blended texture (what any
// program that draws art pays the graphics driver for), with --idle the window then waits
// for events until closed (the baseline of an idle game). Not a Google Benchmark program; bench/startup.sh drives it.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  bool headless = false, idle = false, blend = false;
  long frames = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    if (std::strcmp(argv[i], "--idle") == 0) idle = true;
    if (std::strcmp(argv[i], "--blend") == 0) blend = true;
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
  }
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  } else {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "bare: %s\n", SDL_GetError());
      return 1;
    }
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return 1;
  SDL_Texture* texture = nullptr;
  if (blend) {
    static Uint32 pixels[64 * 64];
    for (int i = 0; i < 64 * 64; ++i)
      pixels[i] = (static_cast<Uint32>(i % 256) << 24) | 0x00a0c0e0u;  // ARGB, alpha varies
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    if (!texture) return 1;
    SDL_UpdateTexture(texture, nullptr, pixels, 64 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  for (long f = 0; f < frames; ++f) {
    SDL_Event e;
    while (!headless && SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 18, 20, 28, 255);
    SDL_RenderClear(renderer);
    if (texture) {
      const SDL_Rect at{100, 100, 128, 128};
      SDL_RenderCopy(renderer, texture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
  }
  for (SDL_Event e; idle && !headless && SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
  }
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
  SDL_Quit();
  return 0;
}
