// Frame tasks: every scheduling rule, each checked against the exact frame it runs on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_graph/scene.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_scheduler.h"
#include "platform/time/time.h"
#include "support/headless_engine.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand under the same condition as the test that calls it. Its first argument is
// called on allocation with pointer and size, its second on free with the pointer; passing two
// null pointers takes the hooks out again.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace tamrix {
namespace {

// Joins the event and the frame it happened in into one string, so a single vector comparison
// checks order and timing together: mark("b") during frame 1 stores "b@1".
struct Recorder {
  std::vector<std::string> events;
  void mark(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Owns the tasks under test. The recorder is null by default, so late updates stay out of the
// expected lists unless a scenario sets it.
struct Host : ComponentOf<Host> {
  Recorder* rec = nullptr;
  void lateUpdate() override {
    if (rec) rec->mark("late");
  }
};

// Sets a flag when the task frame that holds it is destroyed.
struct FrameGuard {
  bool* freed;
  // A local of a coroutine lives in the coroutine's frame, so this runs even if the task is
  // dropped while suspended and its loop never ends.
  ~FrameGuard() { *freed = true; }
};

// The names are taken by value because a coroutine keeps its parameters in its frame; a reference
// to a caller's temporary would dangle by the time the second mark runs.
FrameTask markThenNextFrame(Recorder* r, std::string a, std::string b) {
  r->mark(a);
  co_await nextFrame();
  r->mark(b);
}
FrameTask markThenWait(Recorder* r, double s) {
  r->mark("a");
  co_await waitSeconds(s);
  r->mark("b");
}
FrameTask markAtEnd(Recorder* r) {
  co_await endOfFrame();
  r->mark("e");
}
// With n = 0 the loop never suspends, so the mark is made and the task ends before startTask
// returns. Scenarios use that to get an already finished task.
FrameTask frames(Recorder* r, std::string name, int n) {
  for (int i = 0; i < n; ++i) co_await nextFrame();
  r->mark(name);
}
FrameTask waitOn(Recorder* r, TaskHandle target) {
  r->mark("wait");
  co_await target;
  r->mark("after");
}
// Starts the child on a different owner from within its own first step, then suspends on the
// handle. The child marks after two frames, and the parent has to follow in that same frame.
FrameTask startAndWait(Recorder* r, Host* other) {
  TaskHandle child = other->startTask(frames(r, "child", 2));
  co_await child;
  r->mark("parent");
}
FrameTask inner(Recorder* r) {
  r->mark("b1");
  co_await nextFrame();
  r->mark("b2");
}
FrameTask outer(Recorder* r) {
  r->mark("a1");
  co_await nested(inner(r));
  r->mark("a2");
}
FrameTask noWait(Recorder* r, std::string name) {
  r->mark(name);
  co_return;
}
// Puts a body that never suspends in front of one that does, so both ways of returning to an
// awaiting parent are met one level down.
FrameTask twoDeep(Recorder* r) {
  co_await nested(noWait(r, "d1"));
  co_await nested(inner(r));
  r->mark("d2");
}
FrameTask deepOuter(Recorder* r) {
  r->mark("o1");
  co_await nested(twoDeep(r));
  co_await nested(noWait(r, "o2"));
  r->mark("o3");
}
// Has no end of its own: only a stop, or the loss of its owner or scene, ends the marks.
FrameTask ticker(Recorder* r, std::string name) {
  for (;;) {
    co_await nextFrame();
    r->mark(name);
  }
}
FrameTask guarded(Recorder* r, bool* freed) {
  FrameGuard g{freed};
  for (;;) {
    co_await nextFrame();
    r->mark("tick");
  }
}
// The handle exists only once startTask has returned, which is after the first step has run. Hence
// the shared holder, filled in by the caller, and the wait for a frame before it is read.
FrameTask stopsItself(Recorder* r, std::shared_ptr<TaskHandle> self) {
  co_await nextFrame();
  r->mark("stopping");
  stopTask(*self);
  co_await nextFrame();
  r->mark("never");
}
// The mark after destroy() still reads r from the coroutine frame, so the frame has to survive
// until the body suspends again, even though its owner has just been destroyed. The second mark
// must not be reached.
FrameTask destroysOwner(Recorder* r, Ref<SceneObject> owner) {
  co_await nextFrame();
  destroy(*owner);
  r->mark("destroyed");
  co_await nextFrame();
  r->mark("never");
}

// Two hosts on separate objects let a scenario stop, deactivate or destroy one owner while the
// other carries on. Members are destroyed in reverse order, the recorder before the engine, so
// nothing may mark during the engine's teardown.
struct World {
  test::HeadlessEngine h;
  Recorder rec;
  Host* host = nullptr;
  Host* other = nullptr;
  World() {
    h.buildScene("tasks", [this](Scene& s) {
      host = &s.createObject("host").addComponent<Host>();
      other = &s.createObject("other").addComponent<Host>();
    });
  }
};

struct Scenario {
  const char* name;
  std::function<void(World&)> run;
  std::vector<std::string> expected;
};

class FrameTaskRules : public ::testing::TestWithParam<Scenario> {};

// A fresh world per scenario makes frame numbers start at 0. The whole list is compared, so an
// extra event fails as surely as a missing one.
TEST_P(FrameTaskRules, RunsOnTheExpectedFrames) {
  World w;
  GetParam().run(w);
  EXPECT_EQ(w.rec.events, GetParam().expected);
}

const Scenario kScenarios[] = {
    {"FirstStepAtOnce",
     [](World& w) {
       w.host->startTask(markThenNextFrame(&w.rec, "a", "b"));
       w.h.step(3);
     },
     {"a@0", "b@1"}},
    {"WaitSecondsOnGameTime",  // 0.05 s at 1/60 s per frame: the third frame
     [](World& w) {
       w.host->startTask(markThenWait(&w.rec, 0.05));
       w.h.step(5);
     },
     {"a@0", "b@3"}},
    {"WaitZeroIsOneFrame",
     [](World& w) {
       w.host->startTask(markThenWait(&w.rec, 0));
       w.h.step(3);
     },
     {"a@0", "b@1"}},
    {"WaitNegativeIsOneFrame",
     [](World& w) {
       // A negative time must not resume within the same step, nor hang: it counts as zero, one
       // frame.
       w.host->startTask(markThenWait(&w.rec, -2));
       w.h.step(3);
     },
     {"a@0", "b@1"}},
    {"TimeScaleZeroFreezesWaits",
     [](World& w) {
       // Frames 1 to 5 are counted but add no game time. With the scale back at 1, frame 6 adds
       // 1/60 s, about 0.017, which passes the 0.01 s wait.
       Time::setTimeScale(0);
       w.host->startTask(markThenWait(&w.rec, 0.01));
       w.h.step(5);
       Time::setTimeScale(1);
       w.h.step(2);
     },
     {"a@0", "b@6"}},
    {"EndOfFrameAfterLateUpdate",
     [](World& w) {
       w.host->startTask(markThenNextFrame(&w.rec, "start", "next"));
       w.host->startTask(markAtEnd(&w.rec));
       w.host->rec = &w.rec;
       w.h.step(1);
       w.host->rec = nullptr;
     },
     {"start@0", "next@1", "late@1", "e@1"}},
    {"WaitOnTaskResumesTheFrameItEnds",
     [](World& w) {
       w.host->startTask(startAndWait(&w.rec, w.other));
       w.h.step(4);
     },
     {"child@2", "parent@2"}},
    {"WaitOnFinishedTaskGoesOnAtOnce",
     [](World& w) {
       TaskHandle done = w.other->startTask(frames(&w.rec, "child", 0));
       w.host->startTask(waitOn(&w.rec, done));
       w.h.step(1);
     },
     {"child@0", "wait@0", "after@0"}},
    {"WaitOnStoppedTaskNeverGoesOn",
     [](World& w) {
       // The target would mark in frame 3 but is stopped after frame 1. Stopping is not finishing,
       // so the waiter stays suspended through frame 6.
       TaskHandle target = w.other->startTask(frames(&w.rec, "child", 3));
       w.host->startTask(waitOn(&w.rec, target));
       w.h.step(1);
       stopTask(target);
       w.h.step(5);
     },
     {"wait@0"}},
    {"WaitOnRefusedTaskNeverGoesOn",
     [](World& w) {
       w.other->sceneObject().setActive(false);
       // With n = 0 the body would mark at once if it ran at all, so the absence of "child@0"
       // shows that the refused task never took its first step.
       TaskHandle refused = w.other->startTask(frames(&w.rec, "child", 0));
       w.host->startTask(waitOn(&w.rec, refused));
       w.h.step(3);
     },
     {"wait@0"}},
    {"NestedBodyRunsInline",
     [](World& w) {
       w.host->startTask(outer(&w.rec));
       w.h.step(3);
     },
     {"a1@0", "b1@0", "b2@1", "a2@1"}},
    {"NestedBodiesHandOverWithinOneStep",
     [](World& w) {
       // Frame 1 resumes the innermost body, and its end runs straight up the chain: b2, then d2
       // in the middle body, then o2 and o3 in the outer one, with no extra frame per level.
       w.host->startTask(deepOuter(&w.rec));
       w.h.step(2);
     },
     {"o1@0", "d1@0", "b1@0", "b2@1", "d2@1", "o2@1", "o3@1"}},
    {"StopOne",
     [](World& w) {
       TaskHandle t = w.host->startTask(ticker(&w.rec, "t"));
       w.h.step(2);
       stopTask(t);
       w.h.step(2);
     },
     {"t@1", "t@2"}},
    {"StopAllOfOneOwner",
     [](World& w) {
       w.host->startTask(ticker(&w.rec, "a"));
       w.host->startTask(ticker(&w.rec, "b"));
       w.other->startTask(ticker(&w.rec, "c"));
       w.h.step(1);
       w.host->stopAllTasks();
       w.h.step(1);
     },
     {"a@1", "b@1", "c@1", "c@2"}},
    {"StartOnInactiveOwnerDoesNothing",
     [](World& w) {
       w.host->sceneObject().setActive(false);
       TaskHandle t = w.host->startTask(markThenNextFrame(&w.rec, "a", "b"));
       EXPECT_TRUE(t.empty());
       w.h.step(2);
     },
     {}},
    {"DeactivatingOwnerStopsForGood",
     [](World& w) {
       w.host->startTask(ticker(&w.rec, "t"));
       w.h.step(1);
       w.host->sceneObject().setActive(false);
       w.h.step(1);
       // Reactivating must not revive the task: frames 3 and 4 would otherwise add marks.
       w.host->sceneObject().setActive(true);
       w.h.step(2);
     },
     {"t@1"}},
    {"DeactivatingParentStopsChildOwners",
     [](World& w) {
       SceneObject& child = w.host->sceneObject().createChild("child");
       Host& c = child.addComponent<Host>();
       c.startTask(ticker(&w.rec, "child"));
       w.h.step(1);
       w.host->sceneObject().setActive(false);
       w.h.step(2);
     },
     {"child@1"}},
    {"TaskStopsItself",
     [](World& w) {
       auto self = std::make_shared<TaskHandle>();
       *self = w.host->startTask(stopsItself(&w.rec, self));
       w.h.step(4);
       EXPECT_TRUE(self->stopped());
     },
     {"stopping@1"}},
    {"TaskDestroysItsOwner",
     [](World& w) {
       w.host->startTask(destroysOwner(&w.rec, Ref<SceneObject>(w.host->sceneObject())));
       w.h.step(4);
       EXPECT_EQ(w.h.findObject("host"), nullptr);
     },
     {"destroyed@1"}},
};

INSTANTIATE_TEST_SUITE_P(All, FrameTaskRules, ::testing::ValuesIn(kScenarios),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FrameTask, TasksOfDestroyedOwnersAreFreed) {
  World w;
  bool freed = false;
  w.host->startTask(guarded(&w.rec, &freed));
  w.h.step(1);
  EXPECT_EQ(w.h.engine().tasks().liveCount(), 1u);
  destroy(w.host->sceneObject());
  // Checked before another step, so the frame must be freed by destroy() itself and not by a later
  // sweep.
  EXPECT_TRUE(freed);
  EXPECT_EQ(w.h.engine().tasks().liveCount(), 0u);
  w.h.step(2);
  EXPECT_EQ(w.rec.events, std::vector<std::string>{"tick@1"});
}

TEST(FrameTask, HandleOutlivesTaskAndScene) {
  TaskHandle kept;
  {
    World w;
    kept = w.host->startTask(frames(&w.rec, "done", 1));
    w.h.step(2);
    EXPECT_TRUE(kept.finished());
  }
  // The world and its engine are gone here, so the handle must keep the task's result without
  // reaching into the scheduler.
  EXPECT_TRUE(kept.finished());
}

#if defined(__SANITIZE_ADDRESS__)
// The hook sees every thread's allocations (the log, the settings writer); only this
// thread's are the frame loop's.
thread_local std::size_t g_mallocs = 0;
void countMalloc(const volatile void*, std::size_t) { ++g_mallocs; }
void ignoreFree(const volatile void*) {}

// Counts through a plain int because a Recorder would allocate strings. The 0.001 s wait is
// shorter than a frame, so both kinds of wait take one frame and the count rises by one per frame.
FrameTask silentTicker(int* count) {
  for (;;) {
    co_await nextFrame();
    ++*count;
    co_await waitSeconds(0.001);
    ++*count;
  }
}

TEST(FrameTask, WaitingAllocatesNothing) {
  World w;
  std::vector<TaskHandle> tasks;
  int resumed = 0;
  for (int i = 0; i < 100; ++i) tasks.push_back(w.host->startTask(silentTicker(&resumed)));
  w.h.step(4);  // warm the queues
  const int before = resumed;
  // Installed before the counter is cleared, so allocations made by installing are left out. The
  // count is copied and the hooks removed before the expectations, which may allocate themselves.
  __sanitizer_install_malloc_and_free_hooks(countMalloc, ignoreFree);
  g_mallocs = 0;
  for (int i = 0; i < 4; ++i) {
    // Drives the clock and the scheduler directly instead of stepping the engine, so allocations
    // elsewhere in a frame do not count. 100 tasks over 4 frames give 400 resumes.
    w.h.engine().time().advance(1.0 / 60);
    w.h.engine().tasks().resumeFrameWaits();
  }
  const std::size_t n = g_mallocs;
  __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
  EXPECT_EQ(resumed - before, 400);
  EXPECT_EQ(n, 0u);
}
#endif

}  // namespace
}  // namespace tamrix
