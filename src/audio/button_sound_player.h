#pragma once
// ButtonSoundPlayer: gives the button on its object the click sound, then switches itself off.
#include <functional>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Button;

class ButtonSoundPlayer : public ComponentOf<ButtonSoundPlayer> {
 public:
  void start() override;

 private:
  Ref<Button> button;
  std::function<void()> playSound;
};

}  // namespace tamrix
