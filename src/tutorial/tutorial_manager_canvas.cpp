/*
 * Turns the overlay's buttons into calls on the shared TutorialManager and swaps the step hint
 * with the completion elements. Next moves the manager on by one tutorial or ends the run, skip
 * ends it at once, and both do nothing unless a tutorial is showing.
 */
#include "tutorial/tutorial_manager_canvas.h"

#include "pieces/tetrimo_spawner.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "tutorial/on_completed_graphic.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

void TutorialManagerCanvas::awake() {
  onCompletedGraphics.clear();
  for (OnCompletedGraphic* g : sceneObject().getComponentsInChildren<OnCompletedGraphic>(true))
    onCompletedGraphics.emplace_back(g);
}

void TutorialManagerCanvas::remap(const CloneMap& map) {
  map.remap(tutorialCompletedElements, tutorialStepElements, nextStepButton, onCompletedGraphics);
}

void TutorialManagerCanvas::OnNextStepButtonClick() {
  TutorialManager* m = TutorialManager::instance.get();
  if (!m || !TutorialManager::isShowingTutorial) return;
  // With 3 tutorials, index 1 moves on to 2 and index 2 ends the run. The cast makes an empty list
  // give -1, so it ends too; unsigned arithmetic would wrap to a huge bound.
  if (m->tutorialToShowIndex < static_cast<int>(m->tutorialsSettings.size()) - 1) {
    ++m->tutorialToShowIndex;
    if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get()) spawner->Reset(false);
    m->currentShownTutorial = m->InitializeTutorial(m->tutorialToShowIndex);
    m->ShowTutorialStep(m->currentShownTutorial, 0);
  } else {
    m->EndTutorial();
  }
  ActivateOnCompletedElements(false, nullptr);
}

void TutorialManagerCanvas::OnSkipButtonClick() {
  if (TutorialManager* m = TutorialManager::instance.get(); m && TutorialManager::isShowingTutorial) m->EndTutorial();
}

void TutorialManagerCanvas::ActivateOnCompletedElements(bool value, const TutorialSettings* tutorial) {
  // Hidden on every call, so a graphic from an earlier tutorial cannot stay beside the one shown
  // below.
  DeactivateOnCompletedGraphics();
  if (tutorialCompletedElements) tutorialCompletedElements->setActive(value);
  if (tutorialStepElements) tutorialStepElements->setActive(!value);
  if (!value || !tutorial) return;
  if (OnCompletedGraphic* g = tutorial->onCompletedGraphic.get()) {
    g->Show();
    startTask(g->ZoomIn());
  }
}

void TutorialManagerCanvas::DeactivateOnCompletedGraphics() {
  for (const auto& g : onCompletedGraphics)
    if (g) g->Hide();
}

void TutorialManagerCanvas::Deactivate() { sceneObject().setActive(false); }

}  // namespace tamrix
