#pragma once
// TutorialGUI: the static tutorial screen (how to play). Game time stands still while it
// is open. Its sound control switches the same mute flag as the pause screen and shows it.
#include <string>

#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "session/stored_keys.h"

namespace tamrix {

class Button;

class TutorialGUI : public ComponentOf<TutorialGUI> {
 public:
  Ref<Button> soundButton;
  SpritePtr soundEnabledImage;
  SpritePtr soundDisabledImage;
  std::string tutorialShownPrefString = StoredKeys::kTutorialShown;

  void update() override;
  void remap(const CloneMap& map) override;

  // Stores that the screen was shown, stops game time and shows the screen.
  void Activate();
  // Time scale 1 whatever it was before, then hides the screen.
  void Deactivate();
  void OnCloseButtonClick();
  // Restarts the running scene.
  void onHomeButtonClick();
  void OnSoundButtonClick();
  bool tutorialShown() const;
  void ShowIfNeverAppeared();
};

}  // namespace tamrix
