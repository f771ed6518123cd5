#pragma once
// A short vibration of the phone the browser runs on; nothing elsewhere (desktop builds,
// browsers without the Vibration API, a page the player has not touched yet).
namespace tamrix {

void webVibrate(int milliseconds);

}  // namespace tamrix
