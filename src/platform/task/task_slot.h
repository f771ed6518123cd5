#pragma once
// TaskSlot: a component field that owns at most one frame task.
//
//   TaskSlot fade_;
//   fade_ = startTask(Fade(image));   // stops the task the slot held before
//   fade_.stop();                     // also done when the slot is destroyed
//   co_await fade_;                   // like awaiting its handle
//
// A copy starts empty, so a cloned component never shares (or stops) the original's tasks.
#include <utility>

#include "platform/task/frame_task.h"

namespace tamrix {

class TaskSlot {
 public:
  TaskSlot() = default;
  TaskSlot(const TaskSlot&) noexcept {}
  TaskSlot& operator=(const TaskSlot& o) noexcept {
    if (this != &o) stop();
    return *this;
  }
  // Takes a started task; the previous one (if another) is stopped after the new one started.
  TaskSlot& operator=(TaskHandle started) {
    if (started.record() != handle_.record()) stopTask(handle_);
    handle_ = std::move(started);
    return *this;
  }
  ~TaskSlot() { stopTask(handle_); }

  // Stops the held task first, then starts this one on `owner`.
  TaskSlot& start(Component& owner, FrameTask task) {
    stop();
    handle_ = startTask(owner, std::move(task));
    return *this;
  }
  void stop() {
    stopTask(handle_);
    handle_ = {};
  }
  // Lets go of the task without stopping it.
  void detach() { handle_ = {}; }

  bool empty() const { return handle_.empty(); }
  bool running() const { return handle_.running(); }
  const TaskHandle& handle() const { return handle_; }

 private:
  TaskHandle handle_;
};

inline WaitTask operator co_await(const TaskSlot& slot) { return {slot.handle()}; }

}  // namespace tamrix
