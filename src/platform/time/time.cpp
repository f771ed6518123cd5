/*
 * Steps the game's clocks once per advance() and gives static access to those of the current
 * engine. Scaled and unscaled time grow from the same clamped delta, while the wall clock is read
 * separately.
 */
#include "platform/time/time.h"

#include <chrono>

#include "platform/engine/engine.h"

namespace tamrix {

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void TimeState::advance(double rawDelta) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 0.
  if (!(rawDelta >= 0)) rawDelta = 0;
  if (rawDelta > kMaxDelta) rawDelta = kMaxDelta;
  unscaledDelta_ = static_cast<float>(rawDelta);
  delta_ = static_cast<float>(rawDelta * timeScale_);
  unscaledTime_ += rawDelta;
  // Summed in double from the unrounded product. At scale 0.5 a delta of 0.1 adds 0.05 here and
  // 0.1 to the unscaled time.
  time_ += rawDelta * timeScale_;
  ++frame_;
}

float Time::deltaTime() { return Engine::current().time().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime(); }
double Time::time() { return Engine::current().time().time(); }
double Time::unscaledTime() { return Engine::current().time().unscaledTime(); }
float Time::timeScale() { return Engine::current().time().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().time().setTimeScale(scale); }
std::uint64_t Time::frameCount() { return Engine::current().time().frameCount(); }
void Time::setTargetFrameRate(int fps) { Engine::current().time().setTargetFrameRate(fps); }
int Time::targetFrameRate() { return Engine::current().time().targetFrameRate(); }
double Time::wallClock() { return Engine::current().clock().now(); }

}  // namespace tamrix
