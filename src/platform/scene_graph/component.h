#pragma once
// Component: behaviour attached to a scene object. The engine calls the lifecycle hooks;
// game components override what they need. Derive through ComponentOf<T> so the type can
// be cloned.
#include <memory>

#include "platform/scene_graph/clone_map.h"
#include "platform/scene_graph/object.h"

namespace tamrix {

class SceneObject;
class Scene;
class Transform;
class FrameTask;
class TaskHandle;
struct TaskRecord;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the scene: the state in which update() runs.
  bool isActiveAndEnabled() const;
  // Alive and its object active in a running scene: the state in which tasks may start.
  bool isActiveInScene() const;

  // Frame tasks owned by this component (they stop when its object is deactivated or destroyed).
  TaskHandle startTask(FrameTask task);
  void stopAllTasks();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  // The window lost (false) or regained (true) the focus; the game itself stays in front.
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onDestroy() {}

  // Copying for instantiate: the copy starts with no owner and no lifecycle calls made.
  virtual std::unique_ptr<Component> cloneComponent() const = 0;
  // After a clone: point references into the copied hierarchy at the copies.
  virtual void remap(const CloneMap& /*map*/) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class TaskScheduler;
  friend void destroy(SceneObject&);
  friend std::unique_ptr<SceneObject> cloneTree(const SceneObject&, Scene*, CloneMap&);
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable did not yet
  bool started_ = false;
  bool destroyed_ = false;
  TaskRecord* firstTask_ = nullptr;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> cloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tamrix
