// The question popup (the restart's).
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/question_pop_up.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

// Cancel above Ok: first in reading order, so no focus move lands on Ok before it.
QuestionPopUp& buildQuestionPopUp(Scene& scene) {
  SceneObject& root = screen(scene, "QuestionPopUp", DrawOrder::kQuestion);
  QuestionPopUp& popup = root.addComponent<QuestionPopUp>();
  // A tap beside the panel is Cancel; keys never reach this one (the panel covers its centre).
  button(overlay(root, 1).sceneObject(), call(popup, &QuestionPopUp::OnCancelButtonClick));
  SceneObject& body = panel(root, "Panel", kPanelAt, kPanelSize);
  popup.titleText = &label(body, "Title", {0, 200}, {500, 70}, "", kTitleSize, kTextColor, true);
  popup.questionText = &label(body, "Question", {0, 90}, {520, 100}, "", kLabelSize, kTextColor);
  popup.cancelButton = &pillButton(body, "CancelButton", {0, -70}, "pill_button_green", "", QuestionPopUp::kCancelLabel,
                                   kWhite, call(popup, &QuestionPopUp::OnCancelButtonClick));
  popup.cancelButton->cancel = true;
  pillButton(body, "OkButton", {0, -210}, "pill_button", "", QuestionPopUp::kOkLabel, kWhite,
             call(popup, &QuestionPopUp::OnOkButtonClick));
  root.setActive(false);
  return popup;
}

}  // namespace tamrix
