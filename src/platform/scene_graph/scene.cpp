/*
 * Keeps the root objects of a running scene and drives their components through waking, enabling,
 * per-frame calls and teardown. The frame calls and broadcasts go through one shared routine that
 * snapshots the enabled components into scratch_ and then calls them, so a pass must not be
 * started from inside another. Destroyed objects and components leave the live lists at once but
 * wait in two holding lists, so raw pointers taken earlier stay valid until freeDestroyed runs.
 * That call therefore belongs between passes, not inside one.
 */
#include "platform/scene_graph/scene.h"

#include <algorithm>
#include <cassert>

namespace tamrix {

Scene::~Scene() {
  // Orderly teardown: disable and destroy every object so onDisable/onDestroy run.
  for (SceneObject* r : roots()) {
    r->persistent_ = false;
    destroy(*r);
  }
  freeDestroyed();
}

SceneObject& Scene::createObject(std::string name) {
  adoptRoot(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this)));
  return *roots_.back();
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

SceneObject* Scene::findObject(const std::string& name, bool includeInactive) const {
  SceneObject* found = nullptr;
  for (auto& r : roots_) {
    r->visit(includeInactive, [&](const SceneObject& o) {
      if (o.name() == name) found = const_cast<SceneObject*>(&o);
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

void Scene::endBuild() {
  // The flag has to drop before the loop, because enableSubtree returns at once while it is set
  // and nothing would wake.
  building_ = false;
  for (SceneObject* r : roots())
    if (r->activeInHierarchy()) enableSubtree(*r);
}

// awake runs once in a component's life, while onEnable may run again after a disable. Both flags
// are set before their call, so a callback that leads back here does not repeat it. The second
// test reads everything afresh because awake may have destroyed or disabled the component or its
// object.
void Scene::awakeAndEnable(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (!c.destroyed_ && c.enabled_ && !c.enabledCalled_ && c.sceneObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
}

void Scene::enableSubtree(SceneObject& object) {
  if (building_) return;
  std::vector<SceneObject*> objects;
  object.visit(false, [&](const SceneObject& o) {
    objects.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  std::vector<Component*> comps;
  for (SceneObject* o : objects) {
    // awake() may activate, deactivate or destroy anything; recheck each step.
    if (!o->activeInHierarchy()) continue;
    comps.clear();
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps)
      if (o->activeInHierarchy()) awakeAndEnable(*c);
  }
}

void Scene::disableSubtree(SceneObject& object) {
  std::vector<Component*> comps;
  // Inactive objects are visited too: setActive has already cleared the flag by now, and a visit
  // limited to active ones would find nothing.
  object.visit(true, [&](const SceneObject& o) {
    for (auto& c : o.components_) comps.push_back(c.get());
    return true;
  });
  for (Component* c : comps) {
    c->stopAllTasks();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
  }
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object) {
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

template <class F>
void Scene::forEachLiveComponent(F&& f) {
  // Snapshot first: calls may add, destroy or re-parent objects. Destroyed ones stay in
  // memory until freeDestroyed, so the raw pointers stay valid for this pass.
  scratch_.clear();
  for (auto& r : roots_) {
    r->visit(false, [&](const SceneObject& o) {
      for (auto& c : o.components_)
        if (c->enabledCalled_) scratch_.push_back(c.get());
      return true;
    });
  }
  // A component disabled or destroyed earlier in the pass is skipped, and one added during it
  // waits for the next pass.
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    Component* c = scratch_[i];
    if (!c->destroyed_ && c->enabledCalled_) f(*c);
  }
}

void Scene::runStart() {
  forEachLiveComponent([](Component& c) {
    if (!c.started_) {
      c.started_ = true;
      c.start();
    }
  });
}

void Scene::runUpdate() {
  forEachLiveComponent([](Component& c) {
    if (c.started_) c.update();
  });
}

void Scene::runLateUpdate() {
  forEachLiveComponent([](Component& c) {
    if (c.started_) c.lateUpdate();
  });
}

void Scene::broadcastApplicationPause(bool paused) {
  forEachLiveComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void Scene::broadcastApplicationFocus(bool focused) {
  forEachLiveComponent([focused](Component& c) { c.onApplicationFocus(focused); });
}

void Scene::freeDestroyed() {
  // Freeing may run destructors that destroy more; loop until quiet.
  while (!graveyard_.empty() || !deadComponents_.empty()) {
    // The lists are emptied into locals so that destructors which bury more append to the members,
    // not to a vector being torn down.
    auto objects = std::move(graveyard_);
    auto comps = std::move(deadComponents_);
    graveyard_.clear();
    deadComponents_.clear();
  }
}

void Scene::dontDestroyOnLoad(SceneObject& object) {
  // The mark goes on the topmost ancestor because clearForLoad looks at roots only.
  SceneObject* r = &object;
  while (r->parent()) r = r->parent();
  r->persistent_ = true;
}

void Scene::clearForLoad() {
  for (SceneObject* r : roots())
    if (!r->persistent_) destroy(*r);
  freeDestroyed();
}

void dontDestroyOnLoad(SceneObject& object) {
  if (object.scene()) object.scene()->dontDestroyOnLoad(object);
}

}  // namespace tamrix
