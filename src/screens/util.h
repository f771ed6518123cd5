#pragma once
// Util: small class-wide helpers any screen can use: a native message dialog with one "Ok"
// button, and clock-style texts for a number of seconds. (Questions are the game's own
// drawn QuestionPopUp.)
#include <optional>
#include <string>
#include <string_view>

namespace tamrix {

class Util {
 public:
  // Shows the dialog and returns at once. Its two callbacks log "Ok action callback" and
  // "dismiss listener"; they run later, on the frame loop.
  static void ShowPopUp(const std::string& title, const std::string& dialogmessage);
  // "error" when the format is absent or not one of the thirteen keys.
  static std::string FloatToTime(float toConvert, std::optional<std::string_view> format);
};

}  // namespace tamrix
