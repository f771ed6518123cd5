#pragma once
// RateButton: opens the store page (RateManager::rateGame).
#include "platform/scene/component.h"

namespace tamrix {

class RateButton : public ComponentOf<RateButton> {
 public:
  void OnClick();
};

}  // namespace tamrix
