#include "screens/score_text.h"

#include <charconv>
#include <cmath>

#include "flow/score_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "screens/score_counting.h"

namespace tamrix {

std::string ScoreText::formatScore(double value) {
  char buf[400];  // room for the longest fixed-point double
  const bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18;
  const auto r = whole ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value))
                       : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ec == std::errc() ? r.ptr : buf);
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
