/*
 * Shows a caption followed by a number. The label is rewritten on each update from scoreToShow,
 * which the task begun in start() counts up and onEnable() sets to the best score outright.
 */
#include "screens/highscore_text.h"

#include "flow/score_handler.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/text.h"
#include "screens/score_counting.h"
#include "screens/score_text.h"

namespace tamrix {
void HighscoreText::awake() {
  text = sceneObject().getComponent<Text>();
  // Kept apart because update() appends to it; appending to the label's own text would pile up
  // numbers.
  if (text) originalText = text->text;
}

void HighscoreText::start() { startTask(UpdateText()); }

void HighscoreText::onEnable() {
  if (ScoreHandler::instance) scoreToShow = ScoreHandler::instance->highScore;
}

void HighscoreText::update() {
  if (text) text->text = originalText + ScoreText::formatScore(scoreToShow);
}

void HighscoreText::remap(const CloneMap& map) { map.remap(text); }

FrameTask HighscoreText::UpdateText() {
  return CountTowardsScore(&scoreToShow, &incrementDelay, [](const ScoreHandler& keeper) { return keeper.highScore; });
}

}  // namespace tamrix
