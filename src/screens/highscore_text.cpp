#include "screens/highscore_text.h"

#include "flow/score_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "screens/score_text.h"

namespace tamrix {
namespace {

float target() { return static_cast<float>(ScoreHandler::instance->highScore); }

}  // namespace

void HighscoreText::awake() {
  text = sceneObject().getComponent<Text>();
  if (text) originalText = text->text;
}

void HighscoreText::start() { startTask(UpdateText()); }

void HighscoreText::onEnable() {
  if (ScoreHandler::instance) scoreToShow = static_cast<float>(ScoreHandler::instance->highScore);
}

void HighscoreText::update() {
  if (text) text->text = originalText + ScoreText::formatScore(scoreToShow);
}

void HighscoreText::remap(const CloneMap& map) { map.remap(text); }

FrameTask HighscoreText::UpdateText() {
  for (;;) {
    // The label may come up before the score keeper, or outlive it: wait for one.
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
      if (!ScoreHandler::instance) break;
    }
    co_await endOfFrame();
  }
}

}  // namespace tamrix
