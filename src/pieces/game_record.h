#pragma once
// GameRecord: the game in progress as the rules see it — the rules game that decides every
// move, its mode and the log that makes its replay. The spawner owns it; the scene shows
// what it decides. Seeds for the run's games come from a stream of their own, so neither
// animations nor the bot change which pieces a game is dealt.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/random_stream.h"
#include "rules/replay.h"
#include "rules/rules_game.h"

namespace tamrix {

class GameRecord {
 public:
  void setPieces(std::shared_ptr<const PieceSet> pieces) { pieces_ = std::move(pieces); }
  const std::shared_ptr<const PieceSet>& pieces() const { return pieces_; }
  void seedRun(std::uint64_t seed) { seeds_.reseed(seed); }

  // The next game's mode (classic unless the flow asks for a daily); newGame uses it once.
  void setNextMode(GameMode mode) { nextMode_ = std::move(mode); }
  // The next game is exactly this one (a replay watched): its seed and mode, once.
  void setNextGame(std::uint64_t seed, GameMode mode) {
    nextSeed_ = seed;
    nextMode_ = std::move(mode);
  }
  bool nextGameSet() const { return nextSeed_.has_value(); }
  // A new game: the seed set for it, else the daily's seed for a daily, else the run's next seed.
  void newGame();
  void newGame(std::uint64_t seed, GameMode mode);

  // Picks a saved game back up. Its log is played again; when it leads to exactly the shown
  // board and offer (`offer` as shown, -1 for an empty point) the game goes on verified.
  // Otherwise (no log, a damaged one, another template set) it goes on from the shown
  // position and is never ranked. True when the log was taken.
  bool resume(std::string_view replayText, const BoardModel& board, const RulesGame::Offer& offer, int shownScore);

  // Whether the shown board and offer are the rules' (the offer as shown, closed up).
  bool shows(const BoardModel& board, const RulesGame::Offer& offer) const;
  // Makes the rules' position the shown one when it is not (something set the board or the
  // offer outside the rules): picked up from there, unranked.
  void follow(const BoardModel& shownBoard, const RulesGame::Offer& shownOffer, int shownScore);
  // The move, decided by the rules. When the shown position is not the rules' (something
  // set the board outside the rules), the rules first pick it up from there, unranked.
  PlaceOutcome place(const BoardModel& shownBoard, const RulesGame::Offer& shownOffer, int shownScore, Move move);

  const RulesGame& game() const { return game_; }
  const GameMode& mode() const { return mode_; }
  bool ranked() const { return !game_.start(); }
  // The replay of the game so far, as docs/replays.md writes it.
  std::string replayText() const { return Replay::of(game_, mode_).encode(); }

 private:
  void pickUp(const BoardModel& board, const RulesGame::Offer& offer, int score);

  std::shared_ptr<const PieceSet> pieces_;
  RandomStream seeds_;
  GameMode nextMode_;
  std::optional<std::uint64_t> nextSeed_;
  GameMode mode_;
  RulesGame game_;
};

}  // namespace tamrix
