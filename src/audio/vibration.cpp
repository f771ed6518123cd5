#include "audio/vibration.h"

#include <algorithm>

#include "platform/input/haptics.h"
#include "platform/settings/settings.h"
#include "session/stored_keys.h"

namespace tamrix {

// Only a stored 0 is off: the switch reads on until the player turns it off.
bool Vibration::enabled() { return Settings::get(StoredKeys::kVibration, 1) != 0; }

void Vibration::setEnabled(bool on) { Settings::set(StoredKeys::kVibration, on ? 1 : 0); }

void Vibration::pulse(float strength, int milliseconds) {
  if (enabled()) Haptics::pulse(strength, milliseconds);
}

void Vibration::lineClear(int linesCleared) {
  if (linesCleared <= 0) return;
  pulse(std::min(1.0f, 0.35f + 0.15f * static_cast<float>(linesCleared)), kLineClearMilliseconds);
}

}  // namespace tamrix
