#pragma once
// SettingsWindow: the animated settings window with its sound and vibration switches. Each
// icon is set from its state each time the window opens, and then by its own clicks.
#include "platform/render/sprite.h"
#include "platform/scene_graph/ref.h"
#include "screens/gui_window.h"

namespace tamrix {

class Button;

class SettingsWindow : public ComponentOf<SettingsWindow, GUIWindow> {
 public:
  SpritePtr musicON;
  SpritePtr musicOFF;
  Ref<Button> soundButton;  // its image (target graphic) shows the icon
  SpritePtr vibrationON;
  SpritePtr vibrationOFF;
  Ref<Button> vibrationButton;

  void onEnable() override;
  // Prepares its first opening (texts, the panel's and every icon's texture) ahead of the tap.
  void prepareFirstShow();
  void remap(const CloneMap& map) override;

  void OnSoundButtonClick();
  // Flips the stored vibration switch (Vibration).
  void OnVibrationButtonClick();
  // The social links are the separate button components; these stay empty.
  void OnFacebookButtonClick();
  void OnTwitterButtonClick();
  void OnEmailButtonClick();
};

}  // namespace tamrix
