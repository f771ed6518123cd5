#pragma once
// PlayOptions: the player's comfort options, read from the settings store wherever they
// take effect (so a change in the settings window shows at once, and a restart keeps it).
// Music and effects are on until switched off; the others are off until switched on.
#include "platform/settings/settings.h"
#include "session/stored_keys.h"

namespace tamrix {

struct PlayOptions {
  // The keys are StoredKeys::kTextSize, kReduceMotion, kMusicOn, ... (session/stored_keys.h).
  static constexpr int kTextSizes[] = {100, 125, 150};

  // A stored value that is not one of the sizes (a hand-edited file) reads as 100.
  static int textSizePercent() {
    const int stored = Settings::get(StoredKeys::kTextSize, 100);
    for (int s : kTextSizes)
      if (s == stored) return s;
    return 100;
  }
  static float textScale() { return static_cast<float>(textSizePercent()) / 100.0f; }
  // 100 -> 125 -> 150 -> 100.
  static void nextTextSize() {
    const int now = textSizePercent();
    Settings::set(StoredKeys::kTextSize, now >= 150 ? 100 : now + 25);
  }

  static bool reduceMotion() { return on(StoredKeys::kReduceMotion, false); }
  static bool musicOn() { return on(StoredKeys::kMusicOn, true); }
  static bool effectsOn() { return on(StoredKeys::kEffectsOn, true); }
  static bool tapToPlace() { return on(StoredKeys::kTapToPlace, false); }
  static bool leftHanded() { return on(StoredKeys::kLeftHanded, false); }
  static bool boardColours() { return on(StoredKeys::kBoardColours, false); }

  static bool on(const char* key, bool byDefault) { return Settings::get(key, byDefault ? 1 : 0) != 0; }
  static void toggle(const char* key, bool byDefault) { Settings::set(key, on(key, byDefault) ? 0 : 1); }
};

}  // namespace tamrix
