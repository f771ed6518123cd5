/*
 * Turns a held direction into timed presses; the caller supplies the time, and current_ with
 * nextAt_ carries the hold from one call to the next.
 */
#include "platform/input/direction_repeat.h"

#include <cmath>

namespace tamrix {

std::optional<PadButton> DirectionRepeat::stickDirection(float x, float y) {
  if (std::fabs(x) < kDeadZone && std::fabs(y) < kDeadZone) return std::nullopt;
  if (std::fabs(x) >= std::fabs(y)) return x > 0 ? PadButton::Right : PadButton::Left;
  return y > 0 ? PadButton::Down : PadButton::Up;
}

void DirectionRepeat::pressed(PadButton direction, double now) {
  current_ = direction;
  nextAt_ = now + kDelay;
}

std::optional<PadButton> DirectionRepeat::update(std::optional<PadButton> held, double now) {
  if (!held) {
    current_.reset();
    return std::nullopt;
  }
  if (held != current_) {
    pressed(*held, now);
    return held;
  }
  if (now + 1e-9 < nextAt_) return std::nullopt;
  // Steady at any frame rate; a long frame sends one press, not a burst.
  nextAt_ += kInterval;
  // After a long frame the schedule restarts from now: with nextAt_ at 1.00 and now at 1.50, 1.12
  // is already past, so the next press waits until 1.62.
  if (nextAt_ <= now) nextAt_ = now + kInterval;
  return held;
}

}  // namespace tamrix
