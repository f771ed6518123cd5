/*
 * Plays one game by keeping the board, offer, score and move log in step. place asks check first
 * and changes nothing on a refusal; otherwise it fills the cells, clears lines, scores, logs the
 * move, refills the offer and only then decides whether the game is over. Pieces are drawn from
 * deal_ in the order slots need them, which lets a replay repeat the game.
 */
#include "rules/rules_game.h"

namespace tamrix {

namespace {
int wrappingAdd(int a, int b) {
  // Unsigned arithmetic wraps, where signed overflow would be undefined.
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

const char* toString(MoveError error) {
  switch (error) {
    case MoveError::none:
      return "legal";
    case MoveError::noSuchSlot:
      return "no such slot";
    case MoveError::emptySlot:
      return "no piece in that slot";
    case MoveError::offBoard:
      return "off the board";
    case MoveError::occupied:
      return "occupied cell";
    case MoveError::gameOver:
      return "a move after game over";
  }
  return "?";
}

RulesGame::RulesGame(std::shared_ptr<const PieceSet> set, std::uint64_t seed)
    : set_(std::move(set)), deal_(set_ ? set_->weights() : std::vector<int>{}, seed), seed_(seed) {
  for (int s = 0; s < kSlots; ++s) dealInto(s);
  over_ = !anyFits();
}

RulesGame::RulesGame(std::shared_ptr<const PieceSet> set, std::uint64_t seed, StartPosition start)
    : set_(std::move(set)), deal_(set_ ? set_->weights() : std::vector<int>{}, seed), seed_(seed) {
  // A board of any other size is ignored and the default one of kRows by kColumns stays.
  if (start.board.rows() == kRows && start.board.columns() == kColumns) board_ = start.board;
  for (int s = 0; s < kSlots; ++s) {
    const int t = start.offer[static_cast<std::size_t>(s)];
    offer_[static_cast<std::size_t>(s)] = set_ && t >= 0 && static_cast<std::size_t>(t) < set_->size() ? t : kNoPiece;
  }
  score_ = start.score;
  // Records the position after invalid pieces were dropped but before the gaps are closed, so a
  // replay can start from the same point.
  start.board = board_;
  start.offer = offer_;
  start_ = std::move(start);
  // Close up towards slot 0, then deal into what is empty, as the spawner does on a restore.
  Offer kept{kNoPiece, kNoPiece, kNoPiece};
  std::size_t n = 0;
  // An offer of [-1, 7, -1] becomes [7, -1, -1], and slots 1 and 2 are then dealt.
  for (const int t : offer_)
    if (t != kNoPiece) kept[n++] = t;
  offer_ = kept;
  for (int s = static_cast<int>(n); s < kSlots; ++s) dealInto(s);
  over_ = !anyFits();
}

void RulesGame::dealInto(int slot) {
  const int t = deal_.next();
  offer_[static_cast<std::size_t>(slot)] = t;
}

const PieceSet& RulesGame::pieces() const {
  // Gives callers a valid reference when the game has no set.
  static const PieceSet none;
  return set_ ? *set_ : none;
}

const PieceTemplate* RulesGame::offered(int slot) const {
  if (slot < 0 || slot >= kSlots || !set_) return nullptr;
  const int t = offer_[static_cast<std::size_t>(slot)];
  return t == kNoPiece ? nullptr : &(*set_)[static_cast<std::size_t>(t)];
}

MoveError RulesGame::check(int slot, int row, int column) const {
  if (over_) return MoveError::gameOver;
  if (slot < 0 || slot >= kSlots) return MoveError::noSuchSlot;
  const PieceTemplate* t = offered(slot);
  if (!t) return MoveError::emptySlot;
  const Shape& s = t->shape;
  // The reference cell itself must be on the board as well as every square. This comes before
  // fits, so an index is only made for a placement that stays inside.
  if (row < 0 || column < 0 || row + s.minRow() < 0 || row + s.maxRow() >= kRows || column + s.minColumn() < 0 ||
      column + s.maxColumn() >= kColumns)
    return MoveError::offBoard;
  if (!board_.fits(s, board_.index(row, column))) return MoveError::occupied;
  return MoveError::none;
}

std::vector<Move> RulesGame::legalMoves() const {
  std::vector<Move> out;
  for (int s = 0; s < kSlots; ++s)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (check(s, r, c) == MoveError::none) out.push_back({s, r, c});
  return out;
}

PlaceOutcome RulesGame::place(int slot, int row, int column) {
  PlaceOutcome out;
  out.error = check(slot, row, column);
  if (out.error != MoveError::none) return out;
  const PieceTemplate& t = *offered(slot);
  const std::size_t cell = board_.index(row, column);
  out.squares.reserve(t.shape.size());
  // Collected before the clear, so the list includes squares whose lines vanish in this move.
  for (const CellOffset o : t.shape.offsets()) out.squares.push_back(board_.index(row + o.row, column + o.column));
  board_.place(t.shape, cell, t.name);
  // Rows and columns are found together before any is emptied, so a crossing row and column both
  // count.
  out.cleared = board_.fullLines();
  board_.clear(out.cleared);
  const int n = static_cast<int>(out.cleared.count());
  // (n + n) * 10 - 10 for the lines, wrapping like the score rather than overflowing.
  const int linePoints = n > 0 ? static_cast<int>((static_cast<unsigned>(n) * 2u) * 10u - 10u) : 0;
  out.points = wrappingAdd(static_cast<int>(out.squares.size()), linePoints);
  out.coins = n;
  score_ = wrappingAdd(score_, out.points);
  lines_ += n;
  coins_ += n;
  moves_.push_back({slot, row, column});
  refill(slot);
  // Has to follow the refill, since the newly dealt piece may be the only one that fits.
  over_ = !anyFits();
  out.gameOver = over_;
  return out;
}

void RulesGame::refill(int slot) {
  offer_[static_cast<std::size_t>(slot)] = kNoPiece;
  // The gap moves up to the last slot: playing slot 0 of [3, 5, 8] gives [5, -1, 8], then [5, 8,
  // -1], and then the last slot is dealt. Going upward matters, as each slide opens the gap that
  // the next step fills.
  for (int i = 0; i < kSlots; ++i) {
    auto& here = offer_[static_cast<std::size_t>(i)];
    if (here != kNoPiece) continue;
    if (i + 1 < kSlots) {
      auto& behind = offer_[static_cast<std::size_t>(i + 1)];
      if (behind == kNoPiece) continue;  // nothing behind this gap to slide
      here = behind;
      behind = kNoPiece;
    } else {
      dealInto(i);
    }
  }
}

bool RulesGame::anyFits() const {
  for (int s = 0; s < kSlots; ++s)
    if (const PieceTemplate* t = offered(s); t && board_.firstFit(t->shape) != BoardModel::npos) return true;
  return false;
}

}  // namespace tamrix
