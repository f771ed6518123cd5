#pragma once
// A short vibration of the phone the browser runs on; nothing in browsers without the
// Vibration API or on a page the player has not touched yet.
namespace tamrix {

void webVibrate(int milliseconds);

}  // namespace tamrix
