#pragma once
// The keyboard's table onto PlayCommand: 1/2/3 pick, Tab and Shift+Tab cycle, the arrows
// move, Enter or Space place (or press), Esc puts back (then pauses), P pauses, M mutes.
#include <optional>
#include <span>

#include "interaction/play_command.h"

namespace tamrix {

struct KeyCommand {
  int key;  // a platform Key code (printable keys as lower-case ASCII)
  PlayCommand command;
};

std::span<const KeyCommand> keyboardCommands();
// The command a key stands for, or none for a key the game does not use.
std::optional<PlayCommand> commandForKey(int key);

}  // namespace tamrix
