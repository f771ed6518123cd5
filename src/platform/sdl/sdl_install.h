#pragma once
// Installs the SDL-backed providers behind the engine's interfaces (image decoding, text,
// audio, popups, URL opening). Called once by the SDL backend when it starts.
namespace tamrix {
void installSdlProviders();
}  // namespace tamrix
