#pragma once
// SDL_mixer behind AudioDevice: the mixer opened once, one chunk per clip file, one channel
// per playing source, Mix_MasterVolume for the global volume. When no device opens the
// engine stays silent (one log line).
namespace tamrix {

// Opens the mixer and installs it as the audio device; a second call does nothing.
// Returns whether a device is open.
bool installSdlAudio();

}  // namespace tamrix
