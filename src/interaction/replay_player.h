#pragma once
// ReplayPlayer: a replay watched in the game. It starts the replay's own game (its seed and
// mode) and plays its moves through the command finger, as a calm player would: each piece
// glides from its spawn point to its cell, with a pause between moves. Space (or the pad's
// A) pauses; 1, 2 and 4 (or the pad's X and Y, slower and faster) set the speed. The
// player's fingers and keys play nothing meanwhile.
#include <cstddef>
#include <functional>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/signal.h"
#include "rules/replay.h"

namespace tamrix {

class Text;

class ReplayPlayer : public ComponentOf<ReplayPlayer> {
 public:
  static constexpr float kSecondsBetweenMoves = 0.6f;
  static constexpr int kSpeeds[] = {1, 2, 4};

  static constexpr float kSecondsOnTheResult = 3.0f;

  Replay replay;  // set before the first frame
  // Set when the replay is watched inside the game: Esc (or the pad's B) leaves, and so does
  // the game's end once its result has been seen, or any way out of the game (the menu).
  Signal<> onLeave;

  void start() override;
  void update() override;
  void onDestroy() override;

  bool paused() const { return paused_; }
  int speed() const { return kSpeeds[speedIndex_]; }
  std::size_t movesPlayed() const { return next_; }
  bool finished() const { return finished_; }

 private:
  void setSpeed(std::size_t index);
  void togglePause();
  void readControls();
  void showState();

  std::size_t next_ = 0;
  std::size_t speedIndex_ = 0;
  bool paused_ = false;
  bool started_ = false;
  bool finished_ = false;
  float wait_ = kSecondsBetweenMoves;
  float onResult_ = 0;
  bool left_ = false;
  void leave();
  Ref<Text> caption_;
};

}  // namespace tamrix
