#pragma once
// LeadaerboardButton (the name as the game has always spelled it): reports the stored
// "scoreBest" (0 when absent), then opens the leaderboard screen.
#include "platform/scene_graph/component.h"

namespace tamrix {

class LeadaerboardButton : public ComponentOf<LeadaerboardButton> {
 public:
  void OnClick();
};

}  // namespace tamrix
