#pragma once
// SettingsWindow: the animated settings window with its sound on/off button. Its icon is
// set from the sound state each time the window opens, and then by its own clicks.
#include "platform/render/sprite.h"
#include "platform/scene/ref.h"
#include "screens/gui_window.h"

namespace tamrix {

class Button;

class SettingsWindow : public ComponentOf<SettingsWindow, GUIWindow> {
 public:
  SpritePtr musicON;
  SpritePtr musicOFF;
  Ref<Button> soundButton;  // its image (target graphic) shows the icon

  void onEnable() override;
  void remap(const CloneMap& map) override;

  void OnSoundButtonClick();
  // The social links are the separate button components; these stay empty.
  void OnFacebookButtonClick();
  void OnTwitterButtonClick();
  void OnEmailButtonClick();
};

}  // namespace tamrix
