#include "screens/in_game_gui.h"

#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "screens/gui_manager.h"
#include "screens/highscore_popup.h"
#include "screens/no_more_moves_pop_up.h"
#include "screens/question_pop_up.h"
#include "screens/score_text.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

void InGameGUI::awake() {
  SceneSingleton::awake();
  highscorePopup = sceneObject().getComponentInChildren<HighscorePopup>(true);
  noMoreMovesPopup = sceneObject().getComponentInChildren<NoMoreMovesPopUp>(true);
  scoreText = sceneObject().getComponentInChildren<ScoreText>(false);
  canvas = sceneObject().getComponent<Canvas>();
  if (canvas) originalOrderInLayer = canvas->sortingOrder;
}

void InGameGUI::update() {
  // On the display's second frame, not its first (the frame that opened the game), and
  // long before any drop can score.
  if (shownFrames_ > 1) return;
  if (++shownFrames_ == 2 && highscorePopup && canvas) highscorePopup->prepareFirstShow(*canvas);
}

void InGameGUI::remap(const CloneMap& map) {
  map.remap(canvas, scoreText, highscorePopup, noMoreMovesPopup, questionPopUp);
}

void InGameGUI::OnPauseButtonClick() {
  if (TutorialManager::isShowingTutorial) return;  // the display is dimmed under the tutorial
  if (GUIManager* gui = GUIManager::instance.get()) gui->ShowPauseGUI();
}

bool InGameGUI::tutorialMayStart() {
  const TutorialManager* tutorial = TutorialManager::instance.get();
  if (!tutorial || !tutorial->mayShow()) return false;
  const TamrixGameManager* manager = TamrixGameManager::instance.get();
  if (!manager || manager->gameState != TamrixGameManager::GameState::game) return false;
  if (manager->gameOverRunning()) return false;
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner) return false;
  for (const Ref<Tetrimo>& piece : spawner->spawnedTetrimos)
    if (piece &&
        (piece->isBeingDragged || piece->OnDragRoutine.running() || piece->OnReturnToSpawnPointRoutine.running()))
      return false;
  return true;
}

void InGameGUI::OnTutorialButtonClick() {
  if (!tutorialMayStart()) return;
  TutorialManager::instance->Show(0, 0);
}

bool InGameGUI::restartQuestionOpen() const { return questionPopUp && questionPopUp->isAsking(); }

void InGameGUI::OnRefreshButtonClick() {
  // A new game under the tutorial would be lost when the tutorial gives the old one back.
  if (!questionPopUp || TutorialManager::isShowingTutorial) return;
  // A second click while the question is open asks nothing more.
  questionPopUp->Ask(kRestartTitle, kRestartQuestion,
                     [] {
                       if (TutorialManager::isShowingTutorial) return;
                       if (TamrixGameManager* manager = TamrixGameManager::instance.get()) manager->OnRestart();
                     },
                     {});
}

void InGameGUI::SetSortingOrder(int value) {
  if (canvas) canvas->sortingOrder = value;
}

void InGameGUI::ResetOriginalSortingOrder() {
  if (canvas) canvas->sortingOrder = originalOrderInLayer;
}

}  // namespace tamrix
