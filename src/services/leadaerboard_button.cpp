/*
 * Goes through the one Leaderboard instance and does nothing while there is none; the report
 * precedes the opening.
 */
#include "services/leadaerboard_button.h"

#include "platform/settings/settings.h"
#include "services/leaderboard.h"
#include "session/stored_keys.h"

namespace tamrix {

void LeadaerboardButton::OnClick() {
  Leaderboard* board = Leaderboard::instance.get();
  if (!board) return;
  board->reportScore(Settings::get(StoredKeys::kScoreBest, 0));
  board->showLeaderboard();
}

}  // namespace tamrix
