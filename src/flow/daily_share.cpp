/*
 * Builds the share text: a header with date, score and any streak, then coloured squares found by
 * replaying the moves through the rules and counting lines cleared per group.
 */
#include "flow/daily_share.h"

#include <algorithm>

#include "rules/piece_set.h"
#include "rules/replay.h"
#include "rules/rules_game.h"

namespace tamrix {
namespace {

// By the lines the group cleared: none, 1, 2, 3, 4 or more.
constexpr const char* kSquares[] = {"\u2B1B", "\U0001F7E9", "\U0001F7E8", "\U0001F7E7", "\U0001F7E5"};

}  // namespace

std::string dailyShareText(const Replay& replay, const std::shared_ptr<const PieceSet>& set, int streak) {
  std::string out = "Tamrix daily " + replay.mode.date + " \u00B7 " + std::to_string(replay.score);
  if (streak > 0) out += " \u00B7 \U0001F525" + std::to_string(streak);
  // Without moves that can be replayed on this same piece set, the header stands alone.
  if (!set || replay.start || replay.templates != set->hashText() || replay.moves.empty()) return out;

  const int moves = static_cast<int>(replay.moves.size());
  // Rounds up to respect the square limit: with a limit of 10 and minimum of 1, 25 moves go 3 to a
  // square, making 9.
  const int perSquare = std::max(kShareMovesPerSquare, (moves + kShareMaxSquares - 1) / kShareMaxSquares);
  RulesGame game(set, replay.seed);
  int lines = 0, inGroup = 0, squares = 0;
  for (int i = 0; i < moves; ++i) {
    const PlaceOutcome o = game.place(replay.moves[static_cast<std::size_t>(i)]);
    if (!o) break;
    lines += static_cast<int>(o.cleared.count());
    // The last move closes its group even when short.
    if (++inGroup < perSquare && i + 1 < moves) continue;
    out += squares % kShareSquaresPerRow == 0 ? "\n" : "";
    out += kSquares[std::min(lines, 4)];
    ++squares;
    lines = inGroup = 0;
  }
  return out;
}

}  // namespace tamrix
