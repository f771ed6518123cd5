#include "screens/score_text.h"

#include <charconv>

#include "flow/score_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace tamrix {
namespace {

float target() { return static_cast<float>(ScoreHandler::instance->score); }

}  // namespace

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
  for (;;) {
    if (!ScoreHandler::instance) {
      co_await endOfFrame();
      continue;
    }
    bool condition = scoreToShow < target() || scoreToShow > target();
    if (incrementDelay <= 0) {
      scoreToShow = target();
      co_await endOfFrame();
      continue;
    }
    while (condition) {
      condition = scoreToShow < target();
      if (condition) scoreToShow += 1;
      condition = scoreToShow > target();
      if (condition) scoreToShow -= 1;
      co_await waitSeconds(incrementDelay);
      if (!ScoreHandler::instance) break;  // the keeper went away during the wait
    }
    co_await endOfFrame();
  }
}

}  // namespace tamrix
