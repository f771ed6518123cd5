#pragma once
// SDL_image behind the engine's image codec hooks (PNG and the formats SDL_image reads).
namespace tamrix {
// Idempotent; safe without any SDL subsystem initialised.
void installSdlImageCodec();
}  // namespace tamrix
