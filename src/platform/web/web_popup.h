#pragma once
// Native popups in the browser: an in-page dialog over the canvas (title, message, one to
// three buttons; Escape or a click beside it dismisses). Nothing waits for it: the answer
// runs on the frame loop in the frame after the player's choice. Browser build only.
namespace tamrix {

void installWebPopup();

}  // namespace tamrix
