#pragma once
// RateButton: opens the store page (RateManager::rateGame).
#include "platform/scene_graph/component.h"

namespace tamrix {

class RateButton : public ComponentOf<RateButton> {
 public:
  void OnClick();
};

}  // namespace tamrix
