#pragma once
// SDL_mixer behind AudioDevice: the mixer opened once, one chunk per clip file, one channel
// per playing source, Mix_MasterVolume for the global volume. When no device opens the
// engine stays silent (one log line).
namespace tamrix {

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
