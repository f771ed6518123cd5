#pragma once
// Vibration: the player's vibration switch, stored under "VIBRATION" (1 on, 0 off; on when
// never set), and the one way game code asks for a pulse, so no pulse ignores the switch.
namespace tamrix {

struct Vibration {
  // A line clear: felt, not startling; more lines at once, a little stronger.
  static constexpr int kLineClearMilliseconds = 90;

  static bool enabled();
  static void setEnabled(bool on);
  static void toggle() { setEnabled(!enabled()); }
  // Sent only while the switch is on.
  static void pulse(float strength, int milliseconds);
  static void lineClear(int linesCleared);
};

}  // namespace tamrix
