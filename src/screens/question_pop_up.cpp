/*
 * Uses the active flag of the popup's own object as the record that a question is open. Ask()
 * stores the texts, callbacks and focused button before showing it; both clicks end in answer(),
 * which undoes that state and then runs the chosen callback.
 */
#include "screens/question_pop_up.h"

#include <utility>

#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace tamrix {

void QuestionPopUp::remap(const CloneMap& map) { map.remap(titleText, questionText, cancelButton, focusBefore_); }

bool QuestionPopUp::isAsking() const { return sceneObject().activeSelf(); }

bool QuestionPopUp::Ask(const std::string& title, const std::string& question, std::function<void()> onOk,
                        std::function<void()> onCancel) {
  if (isAsking()) return false;
  if (titleText) titleText->text = title;
  if (questionText) questionText->text = question;
  onOk_ = std::move(onOk);
  onCancel_ = std::move(onCancel);
  EventSystem* es = EventSystem::current();
  focusBefore_ = es ? es->focused() : nullptr;  // before the popup covers it
  sceneObject().setActive(true);
  if (es && cancelButton) es->focus(*cancelButton);
  return true;
}

void QuestionPopUp::OnOkButtonClick() { answer(true); }

void QuestionPopUp::OnCancelButtonClick() { answer(false); }

void QuestionPopUp::answer(bool ok) {
  // A second click finds the popup already hidden and stops here, so no callback runs twice.
  if (!isAsking()) return;
  // Closed before the callback runs: the callback may ask the next question.
  std::function<void()> callback = std::move(ok ? onOk_ : onCancel_);
  // A moved-from function has an unspecified value, and the unchosen one still holds its captures:
  // both are emptied.
  onOk_ = nullptr;
  onCancel_ = nullptr;
  sceneObject().setActive(false);
  if (EventSystem* es = EventSystem::current(); es && focusBefore_) es->focus(*focusBefore_);
  focusBefore_.reset();
  if (callback) callback();
}

}  // namespace tamrix
