#pragma once
// Text input in the browser: while a field is edited a hidden input element of the page
// holds the focus, so that a phone shows its keyboard, and what it receives comes to the
// engine's input queue each frame. The browser entry hands these to the SDL backend.
#include <string>

namespace tamrix {

class InputState;

// Focuses the page's hidden input holding `current` (on), or gives the focus back to the
// game's canvas (off).
void webTextInput(bool on, const std::string& current);
// Moves what was typed since the last call into the queue: text as text events,
// Backspace, Enter and Esc as key presses.
void webPollText(InputState& input);

}  // namespace tamrix
