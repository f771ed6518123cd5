#include "screens/util.h"

#include <functional>
#include <utility>

#include "platform/log/log.h"
#include "platform/services/native_popup.h"
#include "platform/services/services.h"
#include "screens/float_to_time.h"

namespace tamrix {
namespace {

constexpr const char* kOkLabel = "Ok";

// Made on the first dialog and handed to every later one.
std::function<void()>& okCallback() {
  static std::function<void()> callback;
  return callback;
}
std::function<void()>& dismissCallback() {
  static std::function<void()> callback;
  return callback;
}

}  // namespace

void Util::ShowPopUp(const std::string& title, const std::string& dialogmessage) {
  // An empty std::function tests false, so the lambda is assigned on the first call only and later
  // dialogs copy it.
  if (!okCallback()) okCallback() = [] { logLine("Ok action callback"); };
  if (!dismissCallback()) dismissCallback() = [] { logLine("dismiss listener"); };
  PopupRequest request;
  request.title = title;
  request.message = dialogmessage;
  request.buttons.push_back({kOkLabel, okCallback()});
  request.onDismiss = dismissCallback();
  // The service answers on the frame loop in a later frame; nothing waits here.
  Services::popup().show(std::move(request));
}

std::string Util::FloatToTime(float toConvert, std::optional<std::string_view> format) {
  if (!format) return "error";
  // The qualifier picks the free function; unqualified, the name would find this method again.
  return tamrix::FloatToTime(toConvert, *format);
}

}  // namespace tamrix
