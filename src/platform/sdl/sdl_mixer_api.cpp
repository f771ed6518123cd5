/*
 * Supplies the table of SDL_mixer functions through which sound code calls the library.
 * loadMixer() runs bind() once and remembers its table or its failure text for every later caller.
 * bind() either takes the linked functions directly or loads the shared library and looks up each
 * function by name.
 */
#include "platform/sdl/sdl_mixer_api.h"

#include <SDL.h>

#include <mutex>

namespace tamrix {
namespace {

#if defined(__EMSCRIPTEN__)
// The initializers are positional, so their order must match the fields of MixerApi.
const MixerApi* bind(std::string*) {
  static const MixerApi api{
      Mix_Init,         Mix_Quit,         Mix_OpenAudio,        Mix_CloseAudio,  Mix_AllocateChannels,
      Mix_LoadWAV_RW,   Mix_FreeChunk,    Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Volume,
      Mix_MasterVolume, Mix_LoadMUS_RW,   Mix_FreeMusic,        Mix_PlayMusic,   Mix_HaltMusic,
      Mix_VolumeMusic,  Mix_PlayingMusic, Mix_GetMusicPosition};
  return &api;
}
#else
#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// Stores the looked-up address in out, or null. Only the first missing name is written to why, so
// if Mix_Volume and Mix_PlayMusic are both absent, the message names Mix_Volume.
template <class F>
bool resolve(void* lib, const char* name, F& out, std::string* why) {
  out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  if (!out && why->empty()) *why = std::string("SDL_mixer lacks ") + name;
  return out != nullptr;
}

const MixerApi* bind(std::string* why) {
  void* lib = SDL_LoadObject(kLibrary);  // kept loaded for the rest of the run
  if (!lib) {
    *why = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
    return nullptr;
  }
  // Static because the returned pointer is used long after this call.
  static MixerApi api{};
  bool ok = resolve(lib, "Mix_Init", api.init, why);
  // resolve() stands before && so that it runs even after an earlier failure.
  ok = resolve(lib, "Mix_Quit", api.quit, why) && ok;
  ok = resolve(lib, "Mix_OpenAudio", api.openAudio, why) && ok;
  ok = resolve(lib, "Mix_CloseAudio", api.closeAudio, why) && ok;
  ok = resolve(lib, "Mix_AllocateChannels", api.allocateChannels, why) && ok;
  ok = resolve(lib, "Mix_LoadWAV_RW", api.loadWavRw, why) && ok;
  ok = resolve(lib, "Mix_FreeChunk", api.freeChunk, why) && ok;
  ok = resolve(lib, "Mix_PlayChannelTimed", api.playChannelTimed, why) && ok;
  ok = resolve(lib, "Mix_HaltChannel", api.haltChannel, why) && ok;
  ok = resolve(lib, "Mix_Volume", api.volume, why) && ok;
  ok = resolve(lib, "Mix_MasterVolume", api.masterVolume, why) && ok;
  ok = resolve(lib, "Mix_LoadMUS_RW", api.loadMusRw, why) && ok;
  ok = resolve(lib, "Mix_FreeMusic", api.freeMusic, why) && ok;
  ok = resolve(lib, "Mix_PlayMusic", api.playMusic, why) && ok;
  ok = resolve(lib, "Mix_HaltMusic", api.haltMusic, why) && ok;
  ok = resolve(lib, "Mix_VolumeMusic", api.volumeMusic, why) && ok;
  ok = resolve(lib, "Mix_PlayingMusic", api.playingMusic, why) && ok;
  ok = resolve(lib, "Mix_GetMusicPosition", api.musicPosition, why) && ok;
  // One missing function rejects the whole table, so callers need not test single entries for
  // null.
  return ok ? &api : nullptr;
}
#endif

}  // namespace

const MixerApi* loadMixer(std::string* why) {
  static std::once_flag once;
  static const MixerApi* api = nullptr;
  static std::string failure;
  // A failed load is not tried again. Other threads wait here until the first call finishes, and
  // api and failure do not change afterwards, so they are read without a lock.
  std::call_once(once, [] { api = bind(&failure); });
  if (!api && why) *why = failure;
  return api;
}

}  // namespace tamrix
