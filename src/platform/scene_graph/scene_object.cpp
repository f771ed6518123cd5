/*
 * Implements the object tree: who owns whom, when a change of flag or parent enables or disables
 * components, how a subtree is destroyed and how one is cloned. Changes of flag or parent compare
 * activeInHierarchy before and after and hand the difference to the scene. Destroying runs
 * callbacks first, then kills handles, then passes ownership to the scene, which frees the memory
 * later. Cloning builds the whole copy, then remaps references, then attaches and wakes it.
 * Templates have no scene, so they count as inactive and their components get no wake or enable
 * calls.
 */
#include "platform/scene_graph/scene_object.h"

#include <algorithm>
#include <cassert>

#include "platform/scene_graph/scene.h"

namespace tamrix {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components first: they may still look at their children while going away.
  components_.clear();
  children_.clear();
}

std::unique_ptr<SceneObject> SceneObject::createTemplate(std::string name) {
  return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr));
}

SceneObject& SceneObject::createChild(std::string name) {
  assert(!destroyed_ && "createChild on a destroyed object");
  auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene_));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

bool SceneObject::activeInHierarchy() const {
  if (!scene_ || destroyed_) return false;
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Only a change of the effective state triggers calls. With an inactive parent, turning a child on
// gives was = false and now = false, so just the flag changes and the child wakes when the parent
// does.
void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  if (!scene_) return;
  const bool now = activeInHierarchy();
  if (was && !now) Scene::disableSubtree(*this);
  if (!was && now) scene_->enableSubtree(*this);
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
  assert(!parent || parent->scene_ == scene_);
  assert(parent != this);
  if (parent == parent_ || destroyed_) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // refusing a cycle
  // Both values are read before the move, since position and activity are worked out by walking
  // the parent chain that is about to change.
  const Vec3 world = transform_.position();
  const bool was = activeInHierarchy();
  std::unique_ptr<SceneObject> self = parent_ ? parent_->detachChild(*this)
                                              : (scene_ ? scene_->detachRoot(*this) : nullptr);
  assert(self && "a template root cannot be re-parented");
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    scene_->adoptRoot(std::move(self));
  }
  if (worldPositionStays) transform_.setPosition(world);
  if (!scene_) return;
  const bool now = activeInHierarchy();
  if (was && !now) Scene::disableSubtree(*this);
  if (!was && now) scene_->enableSubtree(*this);
}

std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position. With children A, B, C, D, moving A to 2 first leaves B, C, D
// and then inserts to give B, C, A, D. An index of -1 clamps to 0 and 9 clamps to 3. A root has no
// sibling list here, so the call does nothing.
void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = siblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  auto self = std::move(sib[static_cast<std::size_t>(from)]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(self));
}

SceneObject* SceneObject::findChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  assert(!destroyed_ && "addComponent on a destroyed object");
  // The owner is set before awakeAndEnable, which asks the component for its object. The reference
  // taken next stays good after the move because only the pointer changes hands.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (scene_ && !scene_->building() && activeInHierarchy()) Scene::awakeAndEnable(ref);
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void SceneObject::destroyComponent(Component& c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
  if (it == components_.end() || c.destroyed_) return;
  c.stopAllTasks();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  // Set before onDestroy so that a nested destroy of the same component returns early. Handles are
  // killed only afterwards, because SceneSingleton::onDestroy compares its live handle with this
  // component.
  c.destroyed_ = true;
  if (c.awoken_) c.onDestroy();
  c.markDead();
  // onDestroy may have changed the list; find it again.
  it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
  auto owned = std::move(*it);
  components_.erase(it);
  if (scene_) scene_->bury(std::move(owned));
}

namespace {

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), out);
}

}  // namespace

void destroy(Component& component) { component.sceneObject().destroyComponent(component); }

void destroy(SceneObject& object) {
  if (object.destroyed()) return;
  // Enabled components across the subtree get onDisable before the first onDestroy below, and the
  // loop that marks the objects dead runs only after the last one, so onDestroy can still reach
  // objects through their handles.
  Scene::disableSubtree(object);
  std::vector<SceneObject*> all;
  collect(object, all);
  for (SceneObject* o : all) {
    for (auto& c : o->components()) {
      if (c->destroyed_) continue;
      c->stopAllTasks();
      c->destroyed_ = true;
      if (c->awoken_) c->onDestroy();
      c->markDead();
    }
  }
  for (SceneObject* o : all) {
    o->destroyed_ = true;
    o->markDead();
  }
  Scene* scene = object.scene();
  // Only the top object changes owner; its descendants go with it. A template root has no owner
  // here, so whoever holds its unique_ptr still has to free it.
  std::unique_ptr<SceneObject> owned = object.parent() ? object.parent()->detachChild(object)
                                                       : (scene ? scene->detachRoot(object) : nullptr);
  assert((owned || !scene) && "destroyed object was not in its scene");
  if (scene && owned) scene->bury(std::move(owned));
  // A destroyed child of a template goes at once: templates are not iterated by frames.
}

std::unique_ptr<SceneObject> cloneTree(const SceneObject& original, Scene* scene, CloneMap& map) {
  auto copy = std::unique_ptr<SceneObject>(new SceneObject(original.name_, scene));
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.copyLocalsFrom(original.transform_);
  map.add(&original, copy.get());
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    auto cc = c->cloneComponent();
    cc->owner_ = copy.get();
    map.add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto cc = cloneTree(*child, scene, map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

namespace {

std::unique_ptr<SceneObject> cloneAndRemap(const SceneObject& original, Scene* scene) {
  CloneMap map;
  auto copy = cloneTree(original, scene, map);
  std::vector<SceneObject*> all;
  collect(*copy, all);
  // Remapping waits until the whole tree is copied: a component on the first child may refer to
  // the second, which is not in the map while the first is being cloned.
  for (SceneObject* o : all)
    for (auto& c : o->components()) c->remap(map);
  return copy;
}

}  // namespace

SceneObject& instantiate(const SceneObject& original, SceneObject& parent) {
  auto copy = cloneAndRemap(original, parent.scene());
  SceneObject& ref = *copy;
  copy->parent_ = &parent;
  // Not through setParent: the copy keeps its local transform under the new parent.
  parent.children_.push_back(std::move(copy));
  // The copy is woken only once it is linked under its parent, since its active state depends on
  // that chain. While the scene is building, endBuild does the waking.
  if (parent.scene() && !parent.scene()->building() && ref.activeInHierarchy()) parent.scene()->enableSubtree(ref);
  return ref;
}

SceneObject& instantiate(const SceneObject& original, Scene& scene) {
  auto copy = cloneAndRemap(original, &scene);
  SceneObject& ref = *copy;
  scene.adoptRoot(std::move(copy));
  if (!scene.building() && ref.activeInHierarchy()) scene.enableSubtree(ref);
  return ref;
}

std::unique_ptr<SceneObject> instantiateTemplate(const SceneObject& original) {
  return cloneAndRemap(original, nullptr);
}

}  // namespace tamrix
