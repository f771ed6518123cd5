/*
 * Clamps a requested pulse, drops an empty one before it looks up the engine, then records the
 * rest and hands it to the backend.
 */
#include "platform/input/haptics.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace tamrix {

void Haptics::pulse(float strength, int milliseconds) {
  // NaN compares false both ways: it ends up as no pulse.
  strength = strength > 0 ? std::min(strength, 1.0f) : 0.0f;
  // A negative length becomes 0 and is dropped below; 5000 becomes 1000.
  milliseconds = std::clamp(milliseconds, 0, kLongestMilliseconds);
  if (strength <= 0 || milliseconds <= 0) return;
  Engine& engine = Engine::current();
  engine.haptics().sent({strength, milliseconds, engine.time().frameCount()});
  engine.backend().hapticPulse(strength, milliseconds);
}

int Haptics::pulseCount() { return Engine::current().haptics().count(); }
HapticPulse Haptics::lastPulse() { return Engine::current().haptics().last(); }

}  // namespace tamrix
