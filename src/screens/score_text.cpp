/*
 * Keeps a number that a counting task moves towards the score, and rewrites the label as caption
 * plus number on each update. awake() has to take the caption before update() first overwrites it.
 * The task works through pointers into this component, so it is stopped on disable.
 */
#include "screens/score_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "flow/score_handler.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/text.h"
#include "screens/score_counting.h"

namespace tamrix {

std::string ScoreText::formatScore(double value) {
  // The bound stays below the long long maximum, about 9.22e18, so the cast is defined.
  const bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18;
  if (whole) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    return std::string(buf, r.ptr);
  }
  // Fixed point, trailing zeros dropped (the browser's library has no to_chars for doubles).
  char buf[400];  // room for the longest fixed-point double
  const int n = std::snprintf(buf, sizeof buf, "%f", value);
  std::string out(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (out.find('.') != std::string::npos) {
    // 1.500000 becomes 1.5; 2e19 ends in .000000, loses those zeros, then the bare point.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out;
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
  return CountTowardsScore(&scoreToShow, &incrementDelay, [](const ScoreHandler& keeper) { return keeper.score; });
}

}  // namespace tamrix
