#pragma once
// DirectionRepeat: a held direction (d-pad or stick) as presses: one at once, then after a
// delay one every interval, like a held key in a text field. Stick readings become a
// direction only past a dead zone, so a resting or drifting stick presses nothing.
#include <optional>

#include "platform/input/input.h"

namespace tamrix {

class DirectionRepeat {
 public:
  static constexpr double kDelay = 0.35;     // seconds held before the first repeat
  static constexpr double kInterval = 0.12;  // seconds between repeats
  static constexpr float kDeadZone = 0.5f;   // of the stick's full travel

  // The direction a stick points at (x right, y down, each in [-1, 1]): the stronger axis,
  // none inside the dead zone.
  static std::optional<PadButton> stickDirection(float x, float y);

  // A press that was already sent (a d-pad button went down): repeats count from now.
  void pressed(PadButton direction, double now);
  // The direction held now, or none; returns the press to send now, if any.
  std::optional<PadButton> update(std::optional<PadButton> held, double now);
  // A direction is held: its repeats come by time, not by events.
  bool holding() const { return current_.has_value(); }

 private:
  std::optional<PadButton> current_;
  double nextAt_ = 0;
};

}  // namespace tamrix
