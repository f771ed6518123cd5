/*
 * Decides on each update whether the hint is wanted and, if so, scales the button along a cosine.
 * done_ caches the stored flag and never goes back to false. pulsing_ records that the scale was
 * changed, so rest() restores it when the hint ends or the object is disabled.
 */
#include "screens/tutorial_button_hint.h"

#include <cmath>
#include <numbers>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/settings/settings.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "session/play_options.h"
#include "session/stored_keys.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

bool TutorialButtonHint::wanted() {
  // Once done_ is true the settings are not read again.
  if (!done_ && Settings::get(StoredKeys::kTutorialHintDone, 0) != 0) done_ = true;
  if (done_) return false;
  const ScoreHandler* scores = ScoreHandler::instance.get();
  const TamrixGameManager* manager = TamrixGameManager::instance.get();
  // The first game counted on this install, while it is played (not under the tutorial).
  if (!scores || scores->numberOfGames != 1 || !manager || manager->gameState != TamrixGameManager::GameState::game ||
      TutorialManager::isShowingTutorial)
    return false;
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (spawner && spawner->record.game().moves().size() >= static_cast<std::size_t>(kMovesUntilDone)) {
    // Stores the same flag as a press, so the hint also stays away from later runs.
    OnPressed();  // the player has found the game without it
    return false;
  }
  return true;
}

void TutorialButtonHint::update() {
  if (!wanted()) {
    if (pulsing_) rest();
    return;
  }
  RectTransform* rect = sceneObject().getComponent<RectTransform>();
  if (!rect) return;
  pulsing_ = true;
  // Reduced motion: it stands swollen, still.
  if (PlayOptions::reduceMotion()) {
    rect->setLocalScale({1 + kGrowth, 1 + kGrowth, 1});
    return;
  }
  // The remainder carries over the wrap: 1.39 s plus a 0.02 s frame gives 0.01, not 0, so the
  // rhythm keeps its period.
  phase_ = std::fmod(phase_ + Time::deltaTime(), kPeriod);
  // Eased: it swells and settles back, never snaps.
  const float s = 1 + kGrowth * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * phase_ / kPeriod));
  // s is 1 at phase 0, 1.07 at 0.35 s, 1.14 at 0.7 s and nears 1 again towards 1.4 s.
  rect->setLocalScale({s, s, 1});
}

void TutorialButtonHint::onDisable() {
  if (pulsing_) rest();
}

void TutorialButtonHint::OnPressed() {
  if (!done_) Settings::set(StoredKeys::kTutorialHintDone, 1);
  done_ = true;
  if (pulsing_) rest();
}

void TutorialButtonHint::rest() {
  pulsing_ = false;
  // The next pulse then starts from normal size instead of jumping in mid-swell.
  phase_ = 0;
  if (RectTransform* rect = sceneObject().getComponent<RectTransform>()) rect->setLocalScale({1, 1, 1});
}

}  // namespace tamrix
