#pragma once
// FrameTask: a coroutine that runs across frames, owned by a component.
//
//   FrameTask Fade(Ref<Image> img) {        // parameters by value; coroutine lambdas never capture
//     for (...) { ...; co_await nextFrame(); if (!img) co_return; }
//   }
//   TaskHandle h = startTask(*this, Fade(image));
//
// Sections: FrameTask (the coroutine type) · TaskHandle · awaitables · start/stop.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coro.h"

namespace tamrix {

class Component;
class TaskScheduler;
struct TaskRecord;

class [[nodiscard]] FrameTask {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  // Handing over between a nested body and its caller goes back through the scheduler
  // (a trampoline), not by symmetric transfer: no tail calls needed, so toolchains and
  // targets without guaranteed tail calls (WebAssembly before its tail-call extension) work.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    TaskRecord* record = nullptr;
    coro::coroutine_handle<> continuation;  // the task body that runs this one nested
    FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  FrameTask() = default;
  FrameTask(FrameTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  FrameTask& operator=(FrameTask&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~FrameTask() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  Handle handle() const { return h_; }

 private:
  explicit FrameTask(Handle h) : h_(h) {}
  Handle h_;
};

// A shared view of a started task; empty when the start was refused.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(TaskRecord* r);
  TaskHandle(const TaskHandle& o);
  TaskHandle(TaskHandle&& o) noexcept : rec_(std::exchange(o.rec_, nullptr)) {}
  TaskHandle& operator=(TaskHandle o) noexcept {
    std::swap(rec_, o.rec_);
    return *this;
  }
  ~TaskHandle();

  bool empty() const { return rec_ == nullptr; }
  bool running() const;   // started and neither finished nor stopped
  bool finished() const;  // ran to its end
  bool stopped() const;
  TaskRecord* record() const { return rec_; }

 private:
  TaskRecord* rec_ = nullptr;
};

// --- awaitables -----------------------------------------------------------------------

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(FrameTask::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Waiting on another started task: resumes in the frame it finishes; never if it is stopped
// (or was refused). Goes on at once if it has already finished.
struct WaitTask {
  TaskHandle target;
  bool await_ready() const noexcept;
  void await_suspend(FrameTask::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Runs another task body inline, as part of this task, and goes on when it ends.
struct Nested {
  FrameTask body;
  bool await_ready() const noexcept { return !body.handle(); }
  void await_suspend(FrameTask::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Scaled game time; s <= 0 waits one frame; time scale 0 holds it.
inline WaitSeconds waitSeconds(double s) { return {s}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline Nested nested(FrameTask body) { return {std::move(body)}; }
inline WaitTask operator co_await(TaskHandle h) { return {std::move(h)}; }

// --- start / stop -----------------------------------------------------------------------

// Runs the first step at once. Refused (empty handle, task dropped) when the owner is
// destroyed or its object is not active in a running scene.
TaskHandle startTask(Component& owner, FrameTask task);
void stopTask(const TaskHandle& handle);
void stopAllTasks(Component& owner);

}  // namespace tamrix
