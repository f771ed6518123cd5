#pragma once
// TaskScheduler: keeps the waiting frame tasks and resumes them in the frame phases.
// Queues are vectors that keep their capacity, so a wait allocates nothing once warm.
#include <cstdint>
#include <vector>

#include "platform/task/frame_task.h"

namespace tamrix {

class TimeState;

struct TaskRecord {
  enum class State : std::uint8_t { Running, Finished, Stopped };
  TaskScheduler* scheduler = nullptr;
  std::uint32_t refs = 1;  // the scheduler's own while running, plus handles and queue entries
  State state = State::Running;
  bool executing = false;  // inside resume(): stop is deferred to the next suspension
  bool stopRequested = false;
  bool handOver = false;      // `current` changed to a nested body or back: resume it next
  std::uint32_t waitSeq = 0;  // bumped at every wait; stale queue entries are skipped
  FrameTask::Handle root;
  coro::coroutine_handle<> current;  // innermost nested body
  Component* owner = nullptr;
  TaskRecord* ownerPrev = nullptr;
  TaskRecord* ownerNext = nullptr;
  TaskRecord* firstWaiter = nullptr;  // tasks waiting on this one
  TaskRecord* nextWaiter = nullptr;   // link within the target's waiter list
  TaskRecord* waitTarget = nullptr;

  static void retain(TaskRecord* r) { ++r->refs; }
  static void release(TaskRecord* r) {
    if (--r->refs == 0) delete r;
  }
};

class TaskScheduler {
 public:
  explicit TaskScheduler(const TimeState& time) : time_(time) {}
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  TaskHandle start(Component& owner, FrameTask task);
  void stop(TaskRecord* r);
  void stopAll(Component& owner);

  // Frame phases.
  void resumeFrameWaits();  // nextFrame, then timed waits that are due
  void resumeEndOfFrame();

  // Awaiter entry points.
  void waitNextFrame(TaskRecord* r);
  void waitSeconds(TaskRecord* r, double seconds);
  void waitEndOfFrame(TaskRecord* r);
  void waitTask(TaskRecord* r, TaskRecord* target);

  std::size_t liveCount() const { return live_; }
  // Game seconds until a waiting task is due: 0 when one waits for the next frame (or its
  // end), infinity when none waits at all. An idle loop may sleep that long.
  double secondsToNextWake() const;

 private:
  struct Entry {
    TaskRecord* rec;
    std::uint32_t seq;
    double wakeAt;
    std::uint64_t frame;
  };
  void push(std::vector<Entry>& q, TaskRecord* r, double wakeAt);
  void resume(TaskRecord* r);
  void finish(TaskRecord* r);
  void endTask(TaskRecord* r, TaskRecord::State state);
  void drain(std::vector<Entry>& q, std::vector<Entry>& work);
  static bool valid(const Entry& e) { return e.rec->state == TaskRecord::State::Running && e.rec->waitSeq == e.seq; }

  const TimeState& time_;
  std::size_t live_ = 0;
  std::vector<Entry> nextFrame_, timed_, endOfFrame_;
  std::vector<Entry> work_, kept_;
};

}  // namespace tamrix
