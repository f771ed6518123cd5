#pragma once
// HomeButton: back to the main menu; hides the game-over popup and reloads the running
// scene at the end of the frame. Leaving the result brings the game over's interstitial.
#include "platform/scene_graph/component.h"

namespace tamrix {

class HomeButton : public ComponentOf<HomeButton> {
 public:
  void OnClick();
};

}  // namespace tamrix
