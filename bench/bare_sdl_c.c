/* The least a C program does for a first headless frame: SDL's software renderer on an
 * off-screen surface, cleared and presented once. The baseline of the headless start-up. */
#include <SDL2/SDL.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : NULL;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 18, 20, 28, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  return 0;
}
