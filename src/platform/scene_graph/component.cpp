/*
 * Keeps a component's enabled flag in step with its onEnable() and onDisable() calls, and passes
 * its frame tasks to the scheduler. enabled_ is what was asked for; enabledCalled_ is what the
 * hooks have been told.
 */
#include "platform/scene_graph/component.h"

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/task/task_scheduler.h"

namespace tamrix {

Component::~Component() {
  // Normally stopped by destroy; this covers templates and engine teardown.
  if (firstTask_) stopAllTasks();
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabledCalled_ && !destroyed_; }

bool Component::isActiveInScene() const { return owner_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a live owner in a built scene only the flag changes, and no hook runs.
  if (!owner_ || destroyed_ || !owner_->scene() || owner_->scene()->building()) return;
  if (enabled && owner_->activeInHierarchy()) {
    Scene::awakeAndEnable(*this);
  } else if (!enabled && enabledCalled_) {
    // Cleared first, so isActiveAndEnabled() is already false inside onDisable().
    enabledCalled_ = false;
    onDisable();
  }
}

TaskHandle Component::startTask(FrameTask task) { return tamrix::startTask(*this, std::move(task)); }

void Component::stopAllTasks() {
  if (firstTask_) firstTask_->scheduler->stopAll(*this);
}

}  // namespace tamrix
