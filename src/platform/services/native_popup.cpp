/*
 * Checks popup requests, passes them to the installed provider and turns an answer index into the
 * matching callback. The headless provider shows nothing: it records each request, picks its
 * preset answer and posts it to ServiceLoop, so callbacks run after show() has returned.
 */
#include "platform/services/native_popup.h"

#include "platform/log/log.h"
#include "platform/services/headless_popup.h"
#include "platform/services/service_loop.h"
#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {
ServiceSlot<NativePopup, HeadlessPopup>& slot() {
  static ServiceSlot<NativePopup, HeadlessPopup> s;
  return s;
}
}  // namespace

void NativePopup::show(PopupRequest request) {
  // A refused request runs none of its callbacks, not even onDismiss.
  if (request.buttons.empty() || request.buttons.size() > 3) {
    logLine("popup \"" + request.title + "\" refused: it needs 1 to 3 buttons, has " +
            std::to_string(request.buttons.size()));
    return;
  }
  present(std::move(request));
}

// An index outside the buttons counts as a dismissal. A button without a callback does nothing and
// does not fall back to onDismiss.
void NativePopup::answer(const PopupRequest& request, int answer) {
  if (answer >= 0 && static_cast<std::size_t>(answer) < request.buttons.size()) {
    if (auto& f = request.buttons[static_cast<std::size_t>(answer)].onPress) f();
    return;
  }
  if (request.onDismiss) request.onDismiss();
}

NativePopup& Services::popup() { return slot().get(); }

void setNativePopup(std::unique_ptr<NativePopup> popup) { slot().set(std::move(popup)); }

void HeadlessPopup::answerLater(PopupRequest request, int answer) {
  // The callback owns the request, so its buttons and handlers live until the answer is delivered.
  ServiceLoop::post([request = std::move(request), answer] { NativePopup::answer(request, answer); });
}

void HeadlessPopup::present(PopupRequest request) {
  ShownPopup record{request.title, request.message, {}, kDismiss};
  for (const auto& b : request.buttons) record.labels.push_back(b.label);
  // With answer_ at 2, a three-button popup gets its last button, but a two-button one is
  // dismissed.
  const int a = answer_ >= 0 && static_cast<std::size_t>(answer_) < request.buttons.size() ? answer_ : kDismiss;
  record.answer = a;
  shown_.push_back(std::move(record));
  answerLater(std::move(request), a);
}

HeadlessPopup& installHeadlessPopup() { return slot().installLocal(); }

}  // namespace tamrix
