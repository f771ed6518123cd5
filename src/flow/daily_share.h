#pragma once
// The daily's result as a text to share that spoils nothing: the date, the score, the
// streak's flame, and a grid with one square a group of moves, coloured by the lines that
// group cleared (never which pieces were played or where).
//
//   Tamrix daily 2027-01-03 · 5140 · 🔥12
//   ⬛🟩⬛⬛🟨⬛⬛⬛🟩⬛
//   ...
#include <memory>
#include <string>

namespace tamrix {

class PieceSet;
struct Replay;

constexpr int kShareMovesPerSquare = 5;
constexpr int kShareMaxSquares = 50;  // a long game's groups grow instead
constexpr int kShareSquaresPerRow = 10;

// The first line alone when the replay cannot be played on `set` (another template set, a
// picked-up game).
std::string dailyShareText(const Replay& replay, const std::shared_ptr<const PieceSet>& set, int streak);

}  // namespace tamrix
