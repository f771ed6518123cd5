#pragma once
// The gamepad's table onto PlayCommand: the d-pad and the left stick move, A places (or
// presses), B puts back (then pauses) as Esc does, X and Y cycle the offered pieces, Start
// pauses.
#include <optional>
#include <span>

#include "interaction/play_command.h"
#include "platform/input/input.h"

namespace tamrix {

struct PadCommand {
  PadButton button;
  PlayCommand command;
};

std::span<const PadCommand> padCommands();
// The command a button stands for (every button has one).
std::optional<PlayCommand> commandForPad(PadButton button);

}  // namespace tamrix
