/*
 * Keeps a rules game in step with the board on screen, so a move is decided from the position the
 * player sees. place() goes through follow(), which compares the two with shows() and, where they
 * differ, has pickUp() begin a rules game from the shown position. That start position is what
 * makes ranked() false. resume() makes the same comparison after replaying a saved log and falls
 * back to the same pickUp(). The piece set must be given first, since games are built from it.
 */
#include "pieces/game_record.h"

#include "platform/log/log.h"

namespace tamrix {

namespace {
// Names count on filled cells alone; a name left on an empty cell makes no difference.
bool sameCells(const BoardModel& a, const BoardModel& b) {
  if (a.cellCount() != b.cellCount()) return false;
  for (std::size_t i = 0; i < a.cellCount(); ++i)
    if (a.filled(i) != b.filled(i) || (a.filled(i) && a.name(i) != b.name(i))) return false;
  return true;
}
}  // namespace

void GameRecord::newGame() {
  GameMode mode = std::move(nextMode_);
  nextMode_ = {};
  // The run's stream is drawn from in the last case alone, so a daily or a watched replay does not
  // shift the seeds of later games.
  const std::uint64_t seed = nextSeed_ ? *nextSeed_ : mode.isDaily() ? dailySeed(mode.date) : seeds_.next();
  nextSeed_.reset();
  newGame(seed, std::move(mode));
}

void GameRecord::newGame(std::uint64_t seed, GameMode mode) {
  mode_ = std::move(mode);
  game_ = RulesGame(pieces_, seed);
}

bool GameRecord::shows(const BoardModel& board, const RulesGame::Offer& offer) const {
  if (!sameCells(board, game_.board())) return false;
  // The shown offer may still have the gap of a move whose refill has not arrived: its
  // pieces, closed up, are the rules' first ones.
  std::size_t k = 0;
  // k counts pieces, not points: a shown 5, gap, 2 matches a rules' offer that begins 5, 2. An
  // offer of gaps alone matches any.
  for (const int t : offer) {
    if (t == RulesGame::kNoPiece) continue;
    if (t != game_.offer()[k++]) return false;
  }
  return true;
}

bool GameRecord::resume(std::string_view replayText, const BoardModel& board, const RulesGame::Offer& offer,
                        int shownScore) {
  if (!replayText.empty()) {
    const ReplayDecode decoded = decodeReplay(replayText);
    if (decoded.ok) {
      VerifyResult v = verify(decoded.replay, pieces_);
      if (v.ok) {
        // The log's game and mode stand, also when it is picked up below from the shown board.
        game_ = std::move(v.game);
        mode_ = decoded.replay.mode;
        if (shows(board, offer)) return true;
        logLine("saved game: its log does not lead to its board, so it is not ranked");
      } else {
        logLine("saved game: its log does not verify (" + v.error + "), so it is not ranked");
      }
    } else {
      logLine("saved game: its log is unreadable (" + decoded.error + "), so it is not ranked");
    }
  }
  pickUp(board, offer, shownScore);
  return false;
}

void GameRecord::pickUp(const BoardModel& board, const RulesGame::Offer& offer, int score) {
  StartPosition start;
  start.board = BoardModel(RulesGame::kRows, RulesGame::kColumns);
  // Copied by flat index up to the smaller count, so a shown board of another size cannot run past
  // either end.
  for (std::size_t i = 0; i < start.board.cellCount() && i < board.cellCount(); ++i) {
    start.board.setFilled(i, board.filled(i));
    if (board.filled(i)) start.board.setName(i, board.name(i));
  }
  start.offer = offer;
  start.score = score;
  const GameMode mode = mode_;
  game_ = RulesGame(pieces_, seeds_.next(), std::move(start));
  mode_ = mode;
}

void GameRecord::follow(const BoardModel& shownBoard, const RulesGame::Offer& shownOffer, int shownScore) {
  if (shows(shownBoard, shownOffer)) return;
  logLine("the board was set outside the rules: this game goes on unranked");
  pickUp(shownBoard, shownOffer, shownScore);
}

PlaceOutcome GameRecord::place(const BoardModel& shownBoard, const RulesGame::Offer& shownOffer, int shownScore,
                               Move move) {
  follow(shownBoard, shownOffer, shownScore);
  return game_.place(move);
}

}  // namespace tamrix
