#pragma once
// Game time (scaled), unscaled time, frame count and target frame rate; and the wall clock.
#include <cstdint>
#include <memory>

namespace tamrix {

// Wall-clock seconds since the Unix epoch; injectable so tests can move it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

class SystemClock final : public Clock {
 public:
  double now() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 1'800'000'000.0) : t_(start) {}
  double now() const override { return t_; }
  void set(double t) { t_ = t; }
  void advance(double s) { t_ += s; }

 private:
  double t_;
};

class TimeState {
 public:
  // Longest frame the game sees: a stall (debugger, slow disk) must not teleport pieces.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  void advance(double rawDelta);

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::uint64_t frameCount() const { return frame_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  double time_ = 0, unscaledTime_ = 0;
  float delta_ = 0, unscaledDelta_ = 0;
  float timeScale_ = 1;
  std::uint64_t frame_ = 0;
  int targetFrameRate_ = -1;
};

// Static access to the running engine's time, as game code expects.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::uint64_t frameCount();
  static void setTargetFrameRate(int fps);
  static int targetFrameRate();
  static double wallClock();  // seconds since the epoch, from the engine's Clock
};

}  // namespace tamrix
