#pragma once
// SDL_mixer behind AudioDevice: the mixer opened once, one chunk per effect file, one channel
// per playing effect, Mix_MasterVolume for the global volume. A clip of two seconds or more
// (music) streams on the mixer's one music channel instead: decoded as it plays, never whole
// in a frame; one plays at a time. When no device opens the engine stays silent (one log line).
namespace tamrix {

// The streamed track as the mixer has it: whether it sounds, its volume on the mixer (0..1,
// the global volume included) and its place in seconds (-1 where the decoder cannot say).
struct SdlMusicState {
  bool playing = false;
  float volume = 0;
  double position = 0;
};
// Nothing plays without an SDL device installed.
SdlMusicState sdlMusicState();

// Opens the mixer and installs it as the audio device; a second call does nothing.
// Returns whether a device is open.
bool installSdlAudio();

// Opens the mixer on a worker thread (at once without threads); pollSdlAudio installs it
// once it is open. Until then the engine is silent, as without a device.
void startSdlAudio(bool threads = true);
// Installs the device the worker opened, if it is done (or, with wait, once it is).
// Returns whether a device is installed.
bool pollSdlAudio(bool wait);

}  // namespace tamrix
