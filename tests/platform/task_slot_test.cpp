// TaskSlot: which task a slot stops and when, across assignment, copies, clones and
// destruction; and what a task waiting on a slot's task sees.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/task/task_slot.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Runs endless counter tasks held in slots and judges by their ticks which were stopped: a live
// counter gains one per stepped frame, a stopped one keeps its number. The slot sits in a
// component so that it can be destroyed and cloned along with its scene object. Each table case
// gets a fresh engine with two such components, acts between steps and compares both counters at
// the end. A last test covers tasks that wait on a slot's task.
struct Keeper : ComponentOf<Keeper> {
  TaskSlot slot;
};

// Never finishes by itself, so a count that stands still means the task was stopped. The tick
// comes after the wait, so a counter stopped before its first frame stays at 0.
FrameTask count(int* ticks) {
  for (;;) {
    co_await nextFrame();
    ++*ticks;
  }
}
FrameTask framesThenDone(int frames) {
  for (int i = 0; i < frames; ++i) co_await nextFrame();
}
FrameTask waitFor(TaskHandle target, bool* resumed) {
  co_await target;
  *resumed = true;
}
// Waits on the slot itself, where waitFor above takes a handle; the last test uses both ways.
FrameTask waitForSlot(const TaskSlot* slot, bool* resumed) {
  co_await *slot;
  *resumed = true;
}

struct World {
  test::HeadlessEngine h;
  Keeper* keeper = nullptr;
  Keeper* other = nullptr;
  int a = 0, b = 0;
  World() {
    h.buildScene("slots", [this](Scene& s) {
      keeper = &s.createObject("keeper").addComponent<Keeper>();
      other = &s.createObject("other").addComponent<Keeper>();
    });
  }
};

// An expected b of 0 means either that the case starts no second counter or that it never ticked.
struct Case {
  const char* name;
  std::function<void(World&)> run;  // starts counters a and b, steps, acts, steps
  int a, b;                         // ticks each counter made
};

const Case kCases[] = {
    {"AssigningStopsThePreviousTask",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       w.h.step(2);
       // a has 2 ticks here and must keep them through the next three frames, while b gains 3.
       w.keeper->slot = startTask(*w.keeper, count(&w.b));
       w.h.step(3);
     },
     2, 3},
    {"StartStopsThePreviousTask",
     [](World& w) {
       // The task's owner is the other component, so the slot stops a task that its own component
       // doesn't own.
       w.keeper->slot.start(*w.other, count(&w.a));
       w.h.step(2);
       w.keeper->slot.start(*w.other, count(&w.b));
       w.h.step(3);
     },
     2, 3},
    {"StopEndsItAndEmptiesTheSlot",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       w.h.step(2);
       w.keeper->slot.stop();
       EXPECT_TRUE(w.keeper->slot.empty());
       w.h.step(3);
     },
     2, 0},
    {"DetachLetsTheTaskRunOn",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       w.keeper->slot.detach();
       EXPECT_TRUE(w.keeper->slot.empty());
       w.h.step(3);
     },
     3, 0},
    {"AssigningTheHeldTaskAgainKeepsIt",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       TaskHandle same = w.keeper->slot.handle();
       // Treating this as a normal replacement would stop the very task being assigned, and a
       // would end at 0 instead of 3.
       w.keeper->slot = same;
       w.h.step(3);
     },
     3, 0},
    {"ACopyStartsEmptyAndLeavesTheOriginalsTaskAlone",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       {
         // The inner scope destroys the copy before the steps, so its destructor is also shown to
         // leave the original's task running.
         TaskSlot copy(w.keeper->slot);
         EXPECT_TRUE(copy.empty());
       }
       w.h.step(3);
       EXPECT_TRUE(w.keeper->slot.running());
     },
     3, 0},
    {"CopyAssigningEmptiesTheTargetAndStopsItsTaskNotTheSources",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       w.other->slot = startTask(*w.other, count(&w.b));
       w.h.step(1);
       // b stops at the 1 tick it had, while a goes on from 1 to 3: assignment from another slot
       // doesn't move or share the task.
       w.other->slot = w.keeper->slot;
       EXPECT_TRUE(w.other->slot.empty());
       w.h.step(2);
     },
     3, 1},
    {"DestroyingTheSlotStopsATaskAnotherComponentOwns",
     [](World& w) {
       // The owner outlives the keeper, so only the slot's own destruction can stop this task. The
       // expected 3 is two ticks before destroy plus one in the frame that ends with the slot's
       // release.
       w.keeper->slot.start(*w.other, count(&w.a));
       w.h.step(2);
       destroy(w.keeper->sceneObject());
       w.h.step(3);  // the slot goes with the keeper's memory, at the end of the first frame
     },
     3, 0},
    {"ACloneSlotIsEmptyAndTheOriginalGoesOn",
     [](World& w) {
       w.keeper->slot = startTask(*w.keeper, count(&w.a));
       SceneObject& copy = instantiate(w.keeper->sceneObject(), w.h.scene());
       EXPECT_TRUE(copy.getComponent<Keeper>()->slot.empty());
       destroy(copy);
       w.h.step(3);
       EXPECT_TRUE(w.keeper->slot.running());
     },
     3, 0},
};

class TaskSlotRules : public ::testing::TestWithParam<Case> {};

TEST_P(TaskSlotRules, StopsExactlyTheTasksItShould) {
  World w;
  GetParam().run(w);
  EXPECT_EQ(w.a, GetParam().a);
  EXPECT_EQ(w.b, GetParam().b);
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(All, TaskSlotRules, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TaskSlot, WaitersResumeWhenItsTaskFinishesAndNeverWhenItIsStopped) {
  World w;
  bool finishedSeen = false, stoppedSeen = false;
  w.keeper->slot = startTask(*w.keeper, framesThenDone(2));
  startTask(*w.other, waitForSlot(&w.keeper->slot, &finishedSeen));
  // Two frames finish the task, and the waiter must have resumed by the end of the second.
  w.h.step(2);
  EXPECT_TRUE(finishedSeen);

  w.keeper->slot = startTask(*w.keeper, framesThenDone(2));
  // The handle is taken before stop() empties the slot, so the waiter keeps its hold on the
  // stopped task.
  TaskHandle waiter = startTask(*w.other, waitFor(w.keeper->slot.handle(), &stoppedSeen));
  w.h.step(1);
  w.keeper->slot.stop();
  w.h.step(5);
  EXPECT_FALSE(stoppedSeen);
  EXPECT_TRUE(waiter.running());  // suspended for good, until its own owner stops it
}

}  // namespace
}  // namespace tamrix
