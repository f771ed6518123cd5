#pragma once
// RulesGame: one game by the rules alone — the board, the offer of three, the deal, the
// score — and the log of its moves. The scene shows and animates what it decides; a replay
// is its seed and moves, played again here.
//
// A move is (slot, row, column): the offered piece in `slot` with its reference square on
// the cell (row, column). It fills the shape's cells, then every full row and column empties
// at once; it scores a point a square plus 20 n - 10 for n lines cleared together, and a
// coin a line. The emptied slot is refilled as the spawner does: the pieces behind it slide
// one slot down and the last slot gets the next piece of the deal. The game is over when no
// offered piece fits anywhere.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/board_model.h"
#include "rules/deal.h"
#include "rules/piece_set.h"

namespace tamrix {

enum class MoveError {
  none,
  noSuchSlot,  // slot outside 0..2
  emptySlot,   // nothing offered there
  offBoard,    // a square would leave the board
  occupied,    // a square would land on a filled cell
  gameOver,    // the game was already over
};
const char* toString(MoveError error);

struct Move {
  int slot = 0;
  int row = 0;
  int column = 0;
  friend bool operator==(Move, Move) = default;
};

struct PlaceOutcome {
  MoveError error = MoveError::none;
  std::vector<std::size_t> squares;  // the cells the piece filled, in its square order
  FullLines cleared;
  int points = 0;  // squares + line points
  int coins = 0;   // one a line
  bool gameOver = false;
  explicit operator bool() const { return error == MoveError::none; }
};

// Where a game that the log cannot explain was picked up (a saved game from before moves
// were logged): its replay starts here and is never ranked.
struct StartPosition {
  BoardModel board;
  std::array<int, 3> offer{-1, -1, -1};
  int score = 0;
};

class RulesGame {
 public:
  static constexpr int kRows = 10;
  static constexpr int kColumns = 10;
  static constexpr int kSlots = 3;
  static constexpr int kNoPiece = -1;
  // Raised with any change of the deal, the board or the scoring: a replay names it.
  static constexpr int kRulesVersion = 1;
  using Offer = std::array<int, kSlots>;

  RulesGame() = default;  // no pieces: over at once
  // A new game: an empty board and three pieces dealt from `seed`.
  RulesGame(std::shared_ptr<const PieceSet> set, std::uint64_t seed);
  // A game picked up at `start`; empty slots are filled from the deal of `seed`.
  RulesGame(std::shared_ptr<const PieceSet> set, std::uint64_t seed, StartPosition start);

  PlaceOutcome place(int slot, int row, int column);
  PlaceOutcome place(Move m) { return place(m.slot, m.row, m.column); }
  // Whether the move would be taken, without taking it.
  MoveError check(int slot, int row, int column) const;
  // Every move that would be taken now, by slot, then row, then column.
  std::vector<Move> legalMoves() const;

  const PieceSet& pieces() const;
  const BoardModel& board() const { return board_; }
  const Offer& offer() const { return offer_; }
  // The template in `slot`, or nullptr.
  const PieceTemplate* offered(int slot) const;
  bool over() const { return over_; }
  int score() const { return score_; }
  int lines() const { return lines_; }
  int coins() const { return coins_; }
  std::uint64_t seed() const { return seed_; }
  const std::vector<Move>& moves() const { return moves_; }
  // Set when the game was picked up from a position rather than started fresh.
  const std::optional<StartPosition>& start() const { return start_; }

 private:
  void refill(int slot);
  void dealInto(int slot);
  bool anyFits() const;

  std::shared_ptr<const PieceSet> set_;
  Deal deal_;
  BoardModel board_{kRows, kColumns};
  Offer offer_{kNoPiece, kNoPiece, kNoPiece};
  std::uint64_t seed_ = 0;
  int score_ = 0;
  int lines_ = 0;
  int coins_ = 0;
  bool over_ = true;
  std::vector<Move> moves_;
  std::optional<StartPosition> start_;
};

}  // namespace tamrix
