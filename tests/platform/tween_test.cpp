// tween: the values written frame by frame under both orders, a zero duration, stopped
// time, and a target that goes away midway.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/task/tween.h"
#include "platform/time/time.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

struct Probe : ComponentOf<Probe> {
  std::vector<float> written;   // every value, in order
  std::vector<float> perFrame;  // the last value of each frame, read after the frame
};

void record(Probe& p, float v) { p.written.push_back(v); }

test::HarnessOptions quarterSteps() {
  test::HarnessOptions o;
  o.dt = 0.25;  // exact steps of a quarter
  return o;
}

struct World {
  test::HeadlessEngine h{quarterSteps()};
  Probe* probe = nullptr;
  World() {
    h.buildScene("tween", [this](Scene& s) { probe = &s.createObject("probe").addComponent<Probe>(); });
    h.step();  // a frame has passed, so the frame delta is 0.25
  }
  TaskHandle run(float from, float to, float duration, TweenOrder order) {
    TaskHandle t = startTask(*probe, tween(Ref<Probe>(probe), from, to, duration, record, order));
    lastOf(probe);
    return t;
  }
  static void lastOf(Probe* p) { p->perFrame.push_back(p->written.empty() ? -1 : p->written.back()); }
  void stepAndRead(int frames) {
    for (int i = 0; i < frames; ++i) {
      h.step();
      lastOf(probe);
    }
  }
};

TEST(Tween, WritesTheProgressRuleFrameByFrame) {
  struct Case {
    const char* name;
    TweenOrder order;
    float duration;
    std::vector<float> written;
    int framesToFinish;  // after the starting frame
  };
  const Case cases[] = {
      {"step then write", TweenOrder::stepThenWrite, 1, {2.5f, 5, 7.5f, 10}, 3},
      {"write then step", TweenOrder::writeThenStep, 1, {0, 2.5f, 5, 7.5f, 10}, 3},
      {"zero duration, step first", TweenOrder::stepThenWrite, 0, {10}, 0},
      {"zero duration, write first", TweenOrder::writeThenStep, 0, {0, 10}, 0},
      {"negative duration", TweenOrder::stepThenWrite, -1, {10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    TaskHandle t = w.run(0, 10, c.duration, c.order);
    int frames = 0;
    while (t.running() && frames < 10) {
      w.stepAndRead(1);
      ++frames;
    }
    EXPECT_TRUE(t.finished());
    EXPECT_EQ(frames, c.framesToFinish);
    EXPECT_EQ(w.probe->written, c.written);
    EXPECT_EQ(w.probe->perFrame.back(), 10.0f);  // exact, not accumulated
  }
}

TEST(Tween, StoppedTimeHoldsTheStartUntilTimeRuns) {
  World w;
  Time::setTimeScale(0);
  w.h.step();
  TaskHandle t = w.run(0, 10, 1, TweenOrder::stepThenWrite);
  w.stepAndRead(5);
  EXPECT_TRUE(t.running());
  EXPECT_EQ(w.probe->perFrame, (std::vector<float>(6, 0.0f)));
  Time::setTimeScale(1);
  w.stepAndRead(5);
  EXPECT_TRUE(t.finished());
  EXPECT_EQ(w.probe->written.back(), 10.0f);
}

TEST(Tween, EndsWithoutWritingOnceItsTargetIsGone) {
  World w;
  Probe& owner = w.h.scene().createObject("owner").addComponent<Probe>();
  TaskHandle t = startTask(owner, tween(Ref<Probe>(w.probe), 0.0f, 10.0f, 1.0f, record));
  w.h.step();
  const std::size_t writes = w.probe->written.size();
  destroy(w.probe->sceneObject());
  w.h.step(3);
  EXPECT_TRUE(t.finished());
  EXPECT_EQ(writes, 2u);
}

}  // namespace
}  // namespace tamrix
