// Frame tasks run by the scheduler. Sections: FrameTask pieces (the awaiters, handles,
// startTask and stopTask) · scheduler (start, stop, ending a task, the timed and per-frame
// waits resumed in the frame order, the time to the next wake).
#include "platform/task/task_scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"
#include "platform/time/time.h"

namespace tamrix {

// --- FrameTask pieces ------------------------------------------------------------------

void FrameTask::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // Without a continuation this is the root body: handOver stays false, so the loop in resume()
  // ends and finds root.done().
  if (p.continuation) {
    p.record->current = p.continuation;  // the caller goes on from the scheduler's loop
    p.record->handOver = true;
  }
}

TaskHandle::TaskHandle(TaskRecord* r) : rec_(r) {
  if (rec_) TaskRecord::retain(rec_);
}
TaskHandle::TaskHandle(const TaskHandle& o) : rec_(o.rec_) {
  if (rec_) TaskRecord::retain(rec_);
}
TaskHandle::~TaskHandle() {
  if (rec_) TaskRecord::release(rec_);
}
bool TaskHandle::running() const { return rec_ && rec_->state == TaskRecord::State::Running; }
bool TaskHandle::finished() const { return rec_ && rec_->state == TaskRecord::State::Finished; }
bool TaskHandle::stopped() const { return rec_ && rec_->state == TaskRecord::State::Stopped; }

void WaitSeconds::await_suspend(FrameTask::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  // A wait of zero or less still suspends, until the next pass over the next-frame queue.
  if (seconds <= 0)
    r->scheduler->waitNextFrame(r);
  else
    r->scheduler->waitSeconds(r, seconds);
}
void WaitNextFrame::await_suspend(FrameTask::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  r->scheduler->waitNextFrame(r);
}
void WaitEndOfFrame::await_suspend(FrameTask::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  r->scheduler->waitEndOfFrame(r);
}
// A target that has already finished does not suspend the caller at all.
bool WaitTask::await_ready() const noexcept { return target.finished(); }
void WaitTask::await_suspend(FrameTask::Handle h) const noexcept {
  TaskRecord* r = h.promise().record;
  // This wait does not go through push(), so the count is bumped here to make entries of earlier
  // waits stale.
  ++r->waitSeq;
  if (target.running()) r->scheduler->waitTask(r, target.record());
  // A stopped or refused target: this task stays suspended until it is stopped itself.
}

void Nested::await_suspend(FrameTask::Handle h) noexcept {
  FrameTask::Handle child = body.handle();
  TaskRecord* r = h.promise().record;
  // The child's awaiters find the task through its own promise, so the record must be set before
  // the loop resumes the child.
  child.promise().record = r;
  child.promise().continuation = h;
  r->current = child;
  r->handOver = true;
}

TaskHandle startTask(Component& owner, FrameTask task) {
  Scene* scene = owner.alive() ? owner.sceneObject().scene() : nullptr;
  if (!scene || !scene->engine()) return {};
  return scene->engine()->tasks().start(owner, std::move(task));
}
void stopTask(const TaskHandle& handle) {
  if (TaskRecord* r = handle.record()) r->scheduler->stop(r);
}
void stopAllTasks(Component& owner) { owner.stopAllTasks(); }

// --- scheduler ---------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() {
  for (auto* q : {&nextFrame_, &timed_, &endOfFrame_})
    for (Entry& e : *q) TaskRecord::release(e.rec);
}

// Runs the body at once up to its first wait, so the returned handle may already be finished. A
// dead or inactive owner, or an empty task, gives an empty handle.
TaskHandle TaskScheduler::start(Component& owner, FrameTask task) {
  if (!owner.alive() || !task.handle() || !owner.isActiveInScene()) return {};
  auto* r = new TaskRecord;
  r->scheduler = this;
  r->root = task.release();
  r->current = r->root;
  r->root.promise().record = r;
  r->owner = &owner;
  r->ownerNext = owner.firstTask_;
  if (r->ownerNext) r->ownerNext->ownerPrev = r;
  owner.firstTask_ = r;
  ++live_;
  // Taken before the first step: a body without waits ends inside resume(), which drops the
  // scheduler's reference, and this one keeps the record for the caller.
  TaskHandle handle(r);
  resume(r);
  return handle;
}

void TaskScheduler::resume(TaskRecord* r) {
  r->executing = true;
  // One step of the task: runs until a wait, following hand-overs between nested bodies.
  do {
    // Cleared before each resume, because the awaiters set it again when control moves to a nested
    // body or back.
    r->handOver = false;
    r->current.resume();
  } while (r->handOver && !r->stopRequested);
  r->executing = false;
  // Tested before done(): a task stopped during its last step ends as Stopped, so its waiters are
  // not resumed.
  if (r->stopRequested)
    endTask(r, TaskRecord::State::Stopped);
  else if (r->root.done())
    finish(r);
}

void TaskScheduler::stop(TaskRecord* r) {
  if (r->state != TaskRecord::State::Running) return;
  // A coroutine may only be destroyed while suspended, so a task that stops itself, directly or
  // through a call, is ended by resume() afterwards.
  if (r->executing) {
    r->stopRequested = true;  // the body goes on to its next wait, then ends
    return;
  }
  endTask(r, TaskRecord::State::Stopped);
}

void TaskScheduler::stopAll(Component& owner) {
  // The head is read afresh each round, since ending a task runs destructors that may change the
  // list. Both branches unlink the head.
  while (TaskRecord* r = owner.firstTask_) {
    if (r->executing) {
      r->stopRequested = true;
      // Unlink now: the owner may be freed before this body reaches its next wait.
      owner.firstTask_ = r->ownerNext;
      if (r->ownerNext) r->ownerNext->ownerPrev = nullptr;
      // A null owner tells the later endTask() to skip the unlinking.
      r->owner = nullptr;
      r->ownerNext = r->ownerPrev = nullptr;
    } else {
      endTask(r, TaskRecord::State::Stopped);
    }
  }
}

void TaskScheduler::endTask(TaskRecord* r, TaskRecord::State state) {
  // Set first, so that destructors run below already see the task as ended and a second stop()
  // returns early.
  r->state = state;
  if (r->owner) {
    if (r->ownerPrev)
      r->ownerPrev->ownerNext = r->ownerNext;
    else
      r->owner->firstTask_ = r->ownerNext;
    if (r->ownerNext) r->ownerNext->ownerPrev = r->ownerPrev;
    r->owner = nullptr;
    r->ownerNext = r->ownerPrev = nullptr;
  }
  --live_;
  // The list is detached before any destructor or waiter runs, so neither works on a list that is
  // being walked.
  TaskRecord* waiter = std::exchange(r->firstWaiter, nullptr);
  // Destroying the frames runs destructors of the body's locals; nested bodies go with it.
  if (auto root = std::exchange(r->root, {})) root.destroy();
  r->current = {};
  while (waiter) {
    // The link is read before the waiter resumes, because its next wait may reuse nextWaiter for
    // another target.
    TaskRecord* next = std::exchange(waiter->nextWaiter, nullptr);
    if (state == TaskRecord::State::Finished && waiter->state == TaskRecord::State::Running &&
        waiter->waitTarget == r) {
      waiter->waitTarget = nullptr;
      resume(waiter);
    }
    TaskRecord::release(waiter);
    waiter = next;
  }
  // Drops the scheduler's own reference. This may delete the record, so it comes last.
  TaskRecord::release(r);
}

void TaskScheduler::finish(TaskRecord* r) { endTask(r, TaskRecord::State::Finished); }

void TaskScheduler::push(std::vector<Entry>& q, TaskRecord* r, double wakeAt) {
  // The entry stores the new count: from 4 it becomes 5, and the entry is valid until the next
  // wait makes it 6.
  ++r->waitSeq;
  TaskRecord::retain(r);
  q.push_back({r, r->waitSeq, wakeAt, time_.frameCount()});
}

void TaskScheduler::waitNextFrame(TaskRecord* r) { push(nextFrame_, r, 0); }
void TaskScheduler::waitEndOfFrame(TaskRecord* r) { push(endOfFrame_, r, 0); }
void TaskScheduler::waitSeconds(TaskRecord* r, double seconds) { push(timed_, r, time_.time() + seconds); }
void TaskScheduler::waitTask(TaskRecord* r, TaskRecord* target) {
  TaskRecord::retain(r);
  r->waitTarget = target;
  r->nextWaiter = target->firstWaiter;
  target->firstWaiter = r;
}

void TaskScheduler::drain(std::vector<Entry>& q, std::vector<Entry>& work) {
  // Waits made while draining land in the emptied queue, for the next pass.
  std::swap(q, work);
  for (Entry& e : work) {
    if (valid(e)) resume(e.rec);
    // Released only after the step, since this reference keeps the record alive if the task ends
    // in it.
    TaskRecord::release(e.rec);
  }
  work.clear();
}

void TaskScheduler::resumeFrameWaits() {
  drain(nextFrame_, work_);

  // Small slack so that n frames of 1/60 s satisfy a wait of n/60 s despite rounding.
  constexpr double kSlack = 1e-9;
  const double now = time_.time();
  const std::uint64_t frame = time_.frameCount();
  std::swap(timed_, work_);
  for (Entry& e : work_) {
    if (!valid(e)) {
      // The frame test keeps a wait made earlier in this same frame, even if its time is already
      // within the slack.
      TaskRecord::release(e.rec);
    } else if (frame > e.frame && now + kSlack >= e.wakeAt) {
      resume(e.rec);
      TaskRecord::release(e.rec);
    } else {
      kept_.push_back(e);
    }
  }
  work_.clear();
  // Waits made during the loop landed in timed_ and go behind the older ones, so due tasks resume
  // in the order they waited, not by wake time.
  kept_.insert(kept_.end(), timed_.begin(), timed_.end());
  timed_.clear();
  std::swap(timed_, kept_);
}

void TaskScheduler::resumeEndOfFrame() { drain(endOfFrame_, work_); }

double TaskScheduler::secondsToNextWake() const {
  for (const auto* q : {&nextFrame_, &endOfFrame_})
    for (const Entry& e : *q)
      if (valid(e)) return 0;
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& e : timed_)
    if (valid(e)) next = std::min(next, std::max(0.0, e.wakeAt - time_.time()));
  return next;
}

}  // namespace tamrix
