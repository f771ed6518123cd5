#pragma once
// SceneSingleton<T>: the one way to be a manager. The component registers itself in the
// class-wide `T::instance` when it wakes and clears it when destroyed, unless another one
// took the place meanwhile (a reloaded scene's manager wakes before the old one goes).
// Derive as `class Grid : public ComponentOf<Grid, SceneSingleton<Grid>>` (a window:
// SceneSingleton<DailyGUI, GUIWindow>); a class with more to do when it wakes or goes
// calls SceneSingleton::awake() / onDestroy() first.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

template <class T, class Base = Component>
class SceneSingleton : public Base {
 public:
  using Base::Base;
  static inline Ref<T> instance;

  void awake() override {
    Base::awake();
    instance = static_cast<T*>(this);
  }
  void onDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
    Base::onDestroy();
  }
};

}  // namespace tamrix
