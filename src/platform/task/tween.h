#pragma once
// tween: a linear interpolation of one value of a target on scaled game time.
//
//   startTask(tween(rect, from, to, 0.12f, [](RectTransform& r, Vec3 v) { r.setLocalScale(v); }));
//
// Progress t goes up by deltaTime / duration each step; a duration of 0 (or less) lands on
// the end at once, even on a frame without time. The last value written is exactly `to`,
// and the task finishes in that step. Between steps it waits for the end of the frame, so
// a value is written before the frame is drawn. The target is held by handle and checked
// before every write; the setter is a plain function or a lambda without captures.
#include <utility>

#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/time/time.h"

namespace tamrix {

enum class TweenOrder {
  stepThenWrite,  // the first value written is one step in: `from` shows only on a frame without time
  writeThenStep,  // the first value written is `from` itself
};

inline float tweenProgress(float t, float duration) {
  if (duration <= 0) return 1;
  return t + Time::deltaTime() / duration;
}

template <class Target, class Value, class Setter>
FrameTask tween(Ref<Target> target, Value from, Value to, float duration, Setter set,
                TweenOrder order = TweenOrder::stepThenWrite) {
  float t = 0;
  if (order == TweenOrder::writeThenStep) {
    while (t < 1) {
      if (!target) co_return;
      set(*target, from + (to - from) * t);
      t = tweenProgress(t, duration);
      if (t >= 1) break;
      co_await endOfFrame();
    }
  } else {
    while (t < 1) {
      t = tweenProgress(t, duration);
      if (!target) co_return;
      if (t >= 1) break;
      set(*target, from + (to - from) * t);
      co_await endOfFrame();
    }
  }
  set(*target, to);
}

}  // namespace tamrix
