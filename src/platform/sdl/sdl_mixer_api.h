#pragma once
// SDL_mixer, loaded when sound is first opened rather than with the program: its decoders
// bring a dozen libraries (a MIDI synthesizer with its sound servers, tracker players)
// whose loading and start-up code the first frame should not wait for, and a run without
// sound never needs. In the browser it is linked in and used directly.
#include <SDL_mixer.h>

#include <string>

namespace tamrix {

struct MixerApi {
  int (*init)(int flags);
  void (*quit)();
  int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
  void (*closeAudio)();
  int (*allocateChannels)(int channels);
  Mix_Chunk* (*loadWavRw)(SDL_RWops* src, int freeSrc);
  void (*freeChunk)(Mix_Chunk* chunk);
  int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*haltChannel)(int channel);
  int (*volume)(int channel, int volume);
  int (*masterVolume)(int volume);
  // The one music channel, which decodes its track as it plays.
  Mix_Music* (*loadMusRw)(SDL_RWops* src, int freeSrc);
  void (*freeMusic)(Mix_Music* music);
  int (*playMusic)(Mix_Music* music, int loops);
  int (*haltMusic)();
  int (*volumeMusic)(int volume);
  int (*playingMusic)();
  double (*musicPosition)(Mix_Music* music);
};

// The mixer's functions, loaded on the first call (any thread; later calls return the same
// table). nullptr when the library cannot be loaded; *why then says why.
const MixerApi* loadMixer(std::string* why);

}  // namespace tamrix
