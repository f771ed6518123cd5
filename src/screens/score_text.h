#pragma once
// ScoreText: a label that counts one unit at a time towards the current score instead of
// jumping. It shows its caption (the label's text in the scene) followed by the number.
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class Text;

class ScoreText : public ComponentOf<ScoreText> {
 public:
  Ref<Text> text;
  std::string originalText;
  // A double, not a float: every 32-bit score is exact, and counting by one goes on past
  // 2^24, where a float would stall below its target.
  double scoreToShow = 0;    // whole in practice
  float incrementDelay = 0;  // pause after each step; 0 or less shows the target at once

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void remap(const CloneMap& map) override;

  FrameTask UpdateText();

  // The number as the label writes it: a whole number as plain decimal digits (a minus
  // sign for negatives, no grouping, never an exponent).
  static std::string formatScore(double value);
};

}  // namespace tamrix
