#pragma once
// SceneObject: a named node of the scene with a transform, an active flag, owned children
// and owned components. Objects in a scene are owned by it; templates live outside any scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/component_cast.h"
#include "platform/scene_graph/transform.h"

namespace tamrix {

class Scene;

class SceneObject final : public Object {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  // A root object outside any scene: a template to clone from.
  static std::unique_ptr<SceneObject> createTemplate(std::string name);
  SceneObject& createChild(std::string name);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool isTemplate() const { return scene_ == nullptr; }
  bool destroyed() const { return destroyed_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  // Re-parents within the same scene; nullptr makes it a root. Keeps the world position
  // unless told otherwise.
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t i) const { return *children_[i]; }
  // A copy of the child list, safe to iterate while destroying children.
  std::vector<SceneObject*> children() const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  SceneObject* findChild(const std::string& name) const;  // direct children only

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  // Depth first, parent before children, siblings in order.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject& o) {
      for (auto& c : o.components_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Removes a component at once (its handles go null); its memory goes at the end of the frame.
  void destroyComponent(Component& c);

  // Visits this object and its descendants in hierarchy order; skips inactive subtrees
  // unless includeInactive. The visitor returns false to stop.
  template <class F>
  bool visit(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    return visitFrom(includeInactive, f);
  }

 private:
  friend class Scene;
  friend class Component;
  friend std::unique_ptr<SceneObject> cloneTree(const SceneObject&, Scene*, CloneMap&);
  friend SceneObject& instantiate(const SceneObject&, SceneObject&);
  friend void destroy(SceneObject&);
  SceneObject(std::string name, Scene* scene);
  template <class F>
  bool visitFrom(bool includeInactive, F& f) const {
    if (!f(*this)) return false;
    for (auto& c : children_) {
      if (!includeInactive && !c->activeSelf_) continue;
      if (!c->visitFrom(includeInactive, f)) return false;
    }
    return true;
  }
  void attach(std::unique_ptr<Component> c);
  std::unique_ptr<SceneObject> detachChild(SceneObject& child);

  std::string name_;
  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;  // kept across scene loads
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Deep copy of a hierarchy with its components; see CloneMap for references.
// The copy becomes a child of parent (or a root of parent's scene / of scene), keeps the
// template's local transform, and its components are awoken at once in hierarchy order.
SceneObject& instantiate(const SceneObject& original, SceneObject& parent);
SceneObject& instantiate(const SceneObject& original, Scene& scene);
// Clone into a new template outside any scene (no lifecycle calls).
std::unique_ptr<SceneObject> instantiateTemplate(const SceneObject& original);

// Logical destroy: handles go null and no more calls reach it; freed at the end of the frame.
void destroy(SceneObject& object);
void destroy(Component& component);

}  // namespace tamrix
