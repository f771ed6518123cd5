#pragma once
// HighscoreText: a label that counts one unit at a time towards the best score. Its
// counting task starts once, before the first frame; deactivating the label stops it for
// good, so after a later activation the label shows the best score as of that activation.
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class Text;

class HighscoreText : public ComponentOf<HighscoreText> {
 public:
  Ref<Text> text;
  std::string originalText;
  double scoreToShow = 0;  // a double for the same reason as ScoreText's
  float incrementDelay = 0;

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;
  void remap(const CloneMap& map) override;

  FrameTask UpdateText();
};

}  // namespace tamrix
