#pragma once
// Native popups as SDL message boxes when a display exists. The box is raised on the
// frame loop in the frame after show() (it is modal: that frame waits for the player) and
// its answer runs there. Without a display (dummy or off-screen video) it answers at once
// like HeadlessPopup, with the first button, on the next frame.
namespace tamrix {

void installSdlPopup();

}  // namespace tamrix
