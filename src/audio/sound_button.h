#pragma once
// SoundButton: an on/off button with two icons; a click toggles SoundsManager::audioEnabled.
#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Button;

class SoundButton : public ComponentOf<SoundButton> {
 public:
  SpritePtr musicON;
  SpritePtr musicOFF;
  Ref<Button> button;

  void awake() override;
  void start() override;
  void OnClick();
  void remap(const CloneMap& map) override;

 private:
  void show(const SpritePtr& icon);
};

}  // namespace tamrix
