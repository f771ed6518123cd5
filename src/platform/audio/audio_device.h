#pragma once
// AudioDevice: where sound actually goes (SDL_mixer in the SDL layer). Without one
// installed the engine is silent; sources still keep time the same way, so play state
// never depends on whether a device exists.
#include <cstdint>
#include <memory>

namespace tamrix {

class AudioClip;

class AudioDevice {
 public:
  using Voice = std::uint64_t;  // 0: none

  virtual ~AudioDevice() = default;
  // Starts the clip; a voice to stop or adjust it by, or 0 when it cannot play.
  virtual Voice play(const AudioClip& clip, bool loop, float volume) = 0;
  // Stopping a voice that has already ended (or whose channel went to another) is harmless.
  virtual void stop(Voice voice) = 0;
  virtual void setVoiceVolume(Voice voice, float volume) = 0;
  virtual void setMasterVolume(float volume) = 0;  // 0..1
  virtual float masterVolume() const = 0;
};

// One device for the process (the mixer is opened once). nullptr: silent.
void setAudioDevice(std::unique_ptr<AudioDevice> device);
AudioDevice* audioDevice();

}  // namespace tamrix
