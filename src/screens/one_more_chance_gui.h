#pragma once
// OneMoreChanceGUI: offers one more chance or the end of the game. Shown only through
// GUIManager or its own Activate(); no flow of the game opens it.
#include "platform/scene_graph/component.h"

namespace tamrix {

class OneMoreChanceGUI : public ComponentOf<OneMoreChanceGUI> {
 public:
  void Activate();
  void Deactivate();

  // Closes the screen; the game goes on unchanged.
  void OnOneMoreChanceButtonClick();
  // Closes the screen and runs the game-over routine. Ignored once the game is already
  // over, so a second sequence can never start on top of the first.
  void OnGameOverButtonClick();
};

}  // namespace tamrix
