#pragma once
// TutorialButtonHint: on the first game of a fresh install the in-game "?" button pulses
// gently, so that a new player finds the tutorial, until it is first pressed or ten moves
// are made; it never starts the tutorial itself. "TUTORIALHINTDONE" (int, 1 once done)
// keeps it from coming back after a restart.
#include "platform/scene_graph/component.h"

namespace tamrix {

class TutorialButtonHint : public ComponentOf<TutorialButtonHint> {
 public:
  static constexpr int kMovesUntilDone = 10;
  static constexpr float kPeriod = 1.4f;   // seconds from rest to rest
  static constexpr float kGrowth = 0.14f;  // of the button's size, at the top of a pulse

  void update() override;
  void onDisable() override;

  // Bound to the button's click, beside the tutorial's own handler.
  void OnPressed();
  bool pulsing() const { return pulsing_; }

 private:
  bool wanted();
  void rest();

  bool done_ = false;
  bool pulsing_ = false;
  float phase_ = 0;  // seconds into the current pulse
};

}  // namespace tamrix
