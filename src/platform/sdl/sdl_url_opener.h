#pragma once
// Opens allowed addresses with SDL_OpenURL when a display exists; without one (dummy or
// off-screen video, tests) it records them instead of launching anything.
namespace tamrix {

void installSdlUrlOpener();

}  // namespace tamrix
