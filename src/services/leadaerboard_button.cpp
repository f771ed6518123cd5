/*
 * Goes through the live Leaderboard instance and does nothing without one; the report is sent
 * before the screen is requested.
 */
#include "services/leadaerboard_button.h"

#include "platform/settings/settings.h"
#include "services/leaderboard.h"

namespace tamrix {

void LeadaerboardButton::OnClick() {
  Leaderboard* board = Leaderboard::instance.get();
  if (!board) return;
  board->reportScore(Settings::get(Leaderboard::kScoreBestKey, 0));
  board->showLeaderboard();
}

}  // namespace tamrix
