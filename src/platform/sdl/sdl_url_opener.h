#pragma once
// Opens allowed addresses when a display exists (xdg-open on Linux, SDL_OpenURL elsewhere),
// reporting an address nothing could open; without one (dummy or
// off-screen video, tests) it records them instead of launching anything.
namespace tamrix {

void installSdlUrlOpener();

}  // namespace tamrix
