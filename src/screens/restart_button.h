#pragma once
// RestartButton: drops the saved game and starts a fresh one at once. During a game it
// first asks for an interstitial; after game over it leaves the result, which brings the
// game over's own.
#include "platform/scene_graph/component.h"

namespace tamrix {

class RestartButton : public ComponentOf<RestartButton> {
 public:
  static constexpr const char* kRestartLogLine = "----------------";

  void OnClick();
};

}  // namespace tamrix
