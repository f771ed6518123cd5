#include "screens/restart_button.h"

#include "flow/tamrix_game_manager.h"
#include "platform/log/log.h"

namespace tamrix {

void RestartButton::OnClick() {
  TamrixGameManager* manager = TamrixGameManager::instance.get();
  if (!manager) return;
  if (manager->gameState != TamrixGameManager::GameState::gameover) logLine(kRestartLogLine);
  // Drops the resume mark, stops a running game-over sequence and starts a fresh game.
  manager->OnRestart();
}

}  // namespace tamrix
