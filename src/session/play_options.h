#pragma once
// PlayOptions: the player's comfort options, read from the settings store wherever they
// take effect (so a change in the settings window shows at once, and a restart keeps it).
// Music and effects are on until switched off; the others are off until switched on.
#include "platform/settings/settings.h"

namespace tamrix {

struct PlayOptions {
  static constexpr const char* kTextSizeKey = "TEXT_SIZE";  // percent: 100, 125 or 150
  static constexpr const char* kReduceMotionKey = "REDUCE_MOTION";
  static constexpr const char* kMusicKey = "MUSIC_ON";
  static constexpr const char* kEffectsKey = "EFFECTS_ON";
  static constexpr const char* kTapToPlaceKey = "TAP_TO_PLACE";
  static constexpr const char* kLeftHandedKey = "LEFT_HANDED";
  static constexpr const char* kBoardColoursKey = "BOARD_COLOURS";

  static constexpr int kTextSizes[] = {100, 125, 150};

  // A stored value that is not one of the sizes (a hand-edited file) reads as 100.
  static int textSizePercent() {
    const int stored = Settings::get(kTextSizeKey, 100);
    for (int s : kTextSizes)
      if (s == stored) return s;
    return 100;
  }
  static float textScale() { return static_cast<float>(textSizePercent()) / 100.0f; }
  // 100 -> 125 -> 150 -> 100.
  static void nextTextSize() {
    const int now = textSizePercent();
    Settings::set(kTextSizeKey, now >= 150 ? 100 : now + 25);
  }

  static bool reduceMotion() { return on(kReduceMotionKey, false); }
  static bool musicOn() { return on(kMusicKey, true); }
  static bool effectsOn() { return on(kEffectsKey, true); }
  static bool tapToPlace() { return on(kTapToPlaceKey, false); }
  static bool leftHanded() { return on(kLeftHandedKey, false); }
  static bool boardColours() { return on(kBoardColoursKey, false); }

  static bool on(const char* key, bool byDefault) { return Settings::get(key, byDefault ? 1 : 0) != 0; }
  static void toggle(const char* key, bool byDefault) { Settings::set(key, on(key, byDefault) ? 0 : 1); }
};

}  // namespace tamrix
