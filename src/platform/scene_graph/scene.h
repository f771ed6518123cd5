#pragma once
// Scene: owns the root objects of the running scene, runs the per-frame component calls in
// hierarchy order, and frees destroyed objects at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_graph/scene_object.h"

namespace tamrix {

class Engine;

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr) : engine_(engine) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine* engine() const { return engine_; }

  SceneObject& createObject(std::string name);
  std::size_t rootCount() const { return roots_.size(); }
  SceneObject& root(std::size_t i) const { return *roots_[i]; }
  std::vector<SceneObject*> roots() const;

  // First match in hierarchy order.
  SceneObject* findObject(const std::string& name, bool includeInactive = false) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
      auto part = r->getComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  // While building, awake/onEnable wait until endBuild, so a scene can wire its references
  // before any component sees them.
  void beginBuild() { building_ = true; }
  void endBuild();
  bool building() const { return building_; }

  void runStart();
  void runUpdate();
  void runLateUpdate();
  void broadcastApplicationPause(bool paused);
  void broadcastApplicationFocus(bool focused);
  void freeDestroyed();

  // Keep object's root across scene loads.
  void dontDestroyOnLoad(SceneObject& object);
  // Destroys every root not kept across loads and frees it.
  void clearForLoad();

  // Lifecycle plumbing used by SceneObject.
  void enableSubtree(SceneObject& object);
  static void disableSubtree(SceneObject& object);
  void bury(std::unique_ptr<SceneObject> object) { graveyard_.push_back(std::move(object)); }
  void bury(std::unique_ptr<Component> component) { deadComponents_.push_back(std::move(component)); }
  void adoptRoot(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> detachRoot(SceneObject& object);
  static void awakeAndEnable(Component& c);

 private:
  template <class F>
  void forEachLiveComponent(F&& f);

  Engine* engine_;
  bool building_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Component*> scratch_;
};

void dontDestroyOnLoad(SceneObject& object);

}  // namespace tamrix
