#pragma once
// Haptics: short vibrations. One call reaches every game controller that can rumble and,
// in a phone's browser, the phone itself. The engine records each pulse it sends, so a
// test (or a player without a pad) can tell that one went out.
#include <cstdint>

namespace tamrix {

struct HapticPulse {
  float strength = 0;  // 0..1
  int milliseconds = 0;
  std::uint64_t frame = 0;  // the frame it was sent in
};

class HapticsRecord {
 public:
  void sent(const HapticPulse& pulse) {
    last_ = pulse;
    ++count_;
  }
  const HapticPulse& last() const { return last_; }
  int count() const { return count_; }

 private:
  HapticPulse last_;
  int count_ = 0;
};

class Haptics {
 public:
  // Strength is clamped to [0, 1] and the length to one second; an empty pulse sends nothing.
  static constexpr int kLongestMilliseconds = 1000;
  static void pulse(float strength, int milliseconds);
  static int pulseCount();
  static HapticPulse lastPulse();
};

}  // namespace tamrix
