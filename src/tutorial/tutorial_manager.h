#pragma once
// TutorialManager, reduced to what the board and the pieces read: the one instance and
// whether the tutorial is showing. The tutorial itself is built on top of this class.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class TutorialManager : public ComponentOf<TutorialManager> {
 public:
  static inline Ref<TutorialManager> instance;

  bool isShowingTutorial = false;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance.get() == this) instance.reset();
  }
};

}  // namespace tamrix
