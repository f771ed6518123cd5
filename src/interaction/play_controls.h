#pragma once
// PlayControls: play without a finger. Keys (and the gamepad) become PlayCommands handed to
// command(), which plays them through the touch path: picking a piece puts the command
// finger down on its spawn point, moving it moves that finger so the piece is over the
// next cell, placing lifts it. The input handler does the rest, so a keyboard move scores,
// clears, saves, sounds and refills as a drag does, and is refused where a touch is.
// When the board is not in play (a screen or popup over it, the menu, game over) the same
// commands move the focus ring over the buttons and press them.
//
// A held piece is refused nothing until it is dropped: Place over a cell where it does not
// fit gives the move-failed sound and keeps it in hand; no drop shadow shows there.
#include <cstdint>

#include "interaction/play_command.h"
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Button;
class Tetrimo;

class PlayControls : public ComponentOf<PlayControls> {
 public:
  static inline Ref<PlayControls> instance;

  // Set up with the scene: the in-game pause button and the pause screen's resume button,
  // pressed by Pause as a tap would press them.
  Ref<Button> pauseButton;
  Ref<Button> resumeButton;

  void awake() override;
  void onDestroy() override;
  void onDisable() override;
  void remap(const CloneMap& map) override;
  // Reads this frame's keys and gamepad presses, then moves a pick or a drop along; after
  // every update, so the input handler has seen the finger's last step.
  void lateUpdate() override;

  // The one entry point. False when the command is refused (or does nothing now).
  bool command(PlayCommand c);
  // Keys and the gamepad play (off while a replay plays itself).
  bool keysPlay = true;
  // Takes the piece on `slot` and drops it with its reference square on `cell`, gliding as
  // a pick by keys does; false when the pick is refused. busy() until it has landed.
  bool playMove(int slot, int cell);
  bool busy() const { return hold_ != Hold::None; }

  // The piece in hand (picked by a command and not yet dropped or put back), or null.
  Tetrimo* heldPiece() const;
  // The board cell under the held piece's reference square (row-major index), -1 without one.
  int heldCell() const { return heldPiece() ? cell_ : -1; }
  // The board is in play: no game over, and a tap on the offer would reach a piece.
  static bool boardInPlay();

 private:
  enum class Hold : std::uint8_t { None, Picking, Held, Placing };

  bool pick(int slot, bool keepCell);
  bool cycle(int delta);
  bool move(int dRow, int dColumn);
  bool place();
  bool pause();
  // Ends a pick of ours without placing anything; the piece slides back.
  void putBack();
  void advance();
  void pushFinger(int kind, Vec2 screen);
  void liftFinger();
  // Screen point of the command finger with the held piece's reference square on `cell`.
  Vec2 fingerFor(int cell) const;
  Vec3 originFor(int cell) const;
  bool onBoard(int cell, int dRow, int dColumn) const;
  bool fitsAt(int cell) const;
  // Where a fresh pick starts, for the piece in piece_.
  int startCell() const;
  int slotOf(const Tetrimo* piece) const;

  Hold hold_ = Hold::None;
  Ref<Tetrimo> piece_;
  int cell_ = -1;
  bool placeDue_ = false;
  bool fingerDown_ = false;
  Vec2 fingerAt_;
  std::uint64_t pushedAt_ = 0;  // frame of the last finger event
};

}  // namespace tamrix
