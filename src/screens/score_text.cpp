#include "screens/score_text.h"

#include <charconv>

#include "flow/score_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "screens/score_counting.h"

namespace tamrix {

std::string ScoreText::formatScore(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest form: 12 stays "12"
  return std::string(buf, r.ptr);
}

void ScoreText::awake() {
  text = sceneObject().getComponent<Text>();
  if (text) originalText = text->text;
}

void ScoreText::onEnable() { startTask(UpdateText()); }

void ScoreText::onDisable() {
  stopAllTasks();
  scoreToShow = 0;
}

void ScoreText::update() {
  if (text) text->text = originalText + formatScore(scoreToShow);
}

void ScoreText::remap(const CloneMap& map) { map.remap(text); }

FrameTask ScoreText::UpdateText() {
  return CountTowardsScore(&scoreToShow, &incrementDelay,
                           [](const ScoreHandler& keeper) { return keeper.score; });
}

}  // namespace tamrix
