#include "screens/restart_button.h"

#include "flow/tamrix_game_manager.h"
#include "platform/log/log.h"

#if __has_include("services/c_ad_mob_manager.h")
#include "services/c_ad_mob_manager.h"
#define TAMRIX_HAS_AD_MANAGER 1
#endif

namespace tamrix {

void RestartButton::OnClick() {
  TamrixGameManager* manager = TamrixGameManager::instance.get();
  if (!manager) return;
  if (manager->gameState != TamrixGameManager::GameState::gameover) {
#ifdef TAMRIX_HAS_AD_MANAGER
    if (CAdMobManager::s_oAdMobManager) CAdMobManager::s_oAdMobManager->showInterstitial();
#endif
    logLine(kRestartLogLine);
  }
  // Drops the resume mark, stops a running game-over sequence and starts a fresh game.
  manager->OnRestart();
}

}  // namespace tamrix
