#pragma once
// PauseGUI: the pause screen. Game time stands still while it is shown; it closes back to
// time scale 1, goes home (scene reload) or switches the sound on and off.
#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Button;

class PauseGUI : public ComponentOf<PauseGUI> {
 public:
  Ref<Button> soundButton;  // its image (target graphic) shows the icon
  SpritePtr soundEnabledImage;
  SpritePtr soundDisabledImage;
  float timeScaleBeforePause = 1;

  void update() override;
  void remap(const CloneMap& map) override;

  // Records the time scale, stops game time and shows the screen.
  void Activate();
  // Time scale 1 whatever it was before, then hides the screen.
  void Deactivate(float newTimeScale);

  void OnCloseButtonClick();
  // Closes the screen, then reloads the running scene at the end of the frame.
  void onHomeButtonClick();
  void OnSoundButtonClick();
};

}  // namespace tamrix
