#pragma once
// Rules a running game keeps after every frame, checked by `tamrix --demo --check` (soak
// runs): the board's cell list, rows and columns agree and filled cells name listed
// templates; the offer and its spawn points agree; and while a game is marked for resuming,
// the stored board, offer, score and replay are exactly the live ones; and the game shown
// is the rules' game.
#include <string>
#include <vector>

namespace tamrix {

// "" when every rule holds, otherwise the first broken one in a line.
std::string brokenGameRule(const std::vector<std::string>& templateListing);

}  // namespace tamrix
