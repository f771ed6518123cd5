#pragma once
// TutorialManager, reduced to what the board and the pieces read: the one instance and
// whether the tutorial is showing.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "session/session.h"

namespace tamrix {

class TutorialManager : public ComponentOf<TutorialManager> {
 public:
  static inline Ref<TutorialManager> instance;

  // Shared with the subsystems below the tutorial; a new game scene starts without it.
  static inline bool& isShowingTutorial = Session::isShowingTutorial;

  void awake() override {
    instance = this;
    isShowingTutorial = false;
  }
  void onDestroy() override {
    if (instance.get() != this) return;
    instance.reset();
    isShowingTutorial = false;
  }
};

}  // namespace tamrix
