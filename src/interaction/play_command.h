#pragma once
// PlayCommand: what a key or a gamepad button asks of the game. Every input device that is
// not a finger maps onto these and hands them to PlayControls::command, the one entry point.
#include <cstdint>

namespace tamrix {

struct PlayCommand {
  enum class Kind : std::uint8_t {
    PickSlot,       // take the piece on spawn point `slot` (0 = leftmost)
    NextPiece,      // the next offered piece; on a screen: the next button
    PreviousPiece,  // the previous offered piece; on a screen: the previous button
    MoveUp,         // the held piece one cell; without one, the focus that way
    MoveDown,
    MoveLeft,
    MoveRight,
    Place,      // drop the held piece; without one, press the focused button
    PutBack,    // the held piece back to its spawn point; without one, pause; on a
                // screen: its cancel button (close, resume)
    Pause,      // pause, or resume on the pause screen
    Mute,       // sound on or off
    FocusNext,  // the focus ring over the buttons, in reading order
    FocusPrevious,
    Press,  // press the focused button
  };
  Kind kind;
  int slot = 0;

  friend bool operator==(const PlayCommand&, const PlayCommand&) = default;
};

}  // namespace tamrix
