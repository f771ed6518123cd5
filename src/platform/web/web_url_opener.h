#pragma once
// URL opener for the browser: an allowed address opens in a new tab (window.open); the
// page itself stays on the game. Browser build only.
namespace tamrix {

void installWebUrlOpener();

}  // namespace tamrix
