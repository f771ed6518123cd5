#pragma once
// TutorialManagerCanvas: the tutorial's overlay — the skip control, and the completion
// elements with the next control.
#include <vector>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Button;
class OnCompletedGraphic;
class SceneObject;
struct TutorialSettings;

class TutorialManagerCanvas : public ComponentOf<TutorialManagerCanvas> {
 public:
  Ref<SceneObject> tutorialCompletedElements;  // authored
  Ref<SceneObject> tutorialStepElements;       // authored: the step's hint, hidden when done
  Ref<Button> nextStepButton;                  // authored
  // Every completion graphic among the children, inactive ones included, when created.
  std::vector<Ref<OnCompletedGraphic>> onCompletedGraphics;

  void awake() override;
  void remap(const CloneMap& map) override;

  // The next tutorial, or the end after the last one.
  void OnNextStepButtonClick();
  void OnSkipButtonClick();
  // `tutorial` may be none: then the elements show without a graphic.
  void ActivateOnCompletedElements(bool value, const TutorialSettings* tutorial);
  void DeactivateOnCompletedGraphics();
  void Deactivate();
};

}  // namespace tamrix
