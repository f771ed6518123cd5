#pragma once
// libpng behind the engine's image codec hooks: the game reads and writes PNG only, and
// libpng alone loads far fewer shared libraries at start-up than a many-format loader.
namespace tamrix {
// Idempotent; needs no SDL subsystem.
void installPngImageCodec();
}  // namespace tamrix
