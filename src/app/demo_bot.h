#pragma once
// DemoBot: plays the game through injected touches on the real input path. Before every
// frame it looks at the board and the offer, and drags a piece to a legal place: one that
// clears the most lines when there is one, otherwise a seeded pick among the compact ones.
#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace tamrix {

class Engine;
class Tetrimo;

class DemoBot {
 public:
  explicit DemoBot(int games) : gamesLeft_(games) {}

  // Call before each engine step.
  void beforeFrame(Engine& engine);
  bool finished() const { return finished_; }
  int moves() const { return moves_; }

  struct Move {
    Tetrimo* piece = nullptr;
    Vec3 origin;  // where the piece's origin must be for the drop
    int value = -1;
  };
  // The best legal drop on the current board, or a Move with no piece.
  static Move chooseMove();

 private:
  enum class Phase { Waiting, Moving, Releasing };
  void startMove(Engine& engine);
  void endOfGame(Engine& engine);
  // A full-screen ad on screen is closed with its close button, as a player would: true
  // while that takes this frame.
  bool closeAd(Engine& engine);

  Phase phase_ = Phase::Waiting;
  int wait_ = 30;
  int step_ = 0;
  Vec2 from_, to_;
  int gamesLeft_;
  bool finished_ = false;
  bool summaryDue_ = true;
  int moves_ = 0;
  int lines_ = 0;
  int scoreBefore_ = 0;
  int squares_ = 0;
  bool scoreCheckDue_ = false;
  bool adPressed_ = false;  // the ad's close button is held; released next frame
  Vec2 adClose_;
};

}  // namespace tamrix
