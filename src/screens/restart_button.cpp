#include "screens/restart_button.h"

#include "flow/tamrix_game_manager.h"
#include "platform/log/log.h"
#include "services/ad_mob_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

void RestartButton::OnClick() {
  TamrixGameManager* manager = TamrixGameManager::instance.get();
  // A new game under the tutorial would be lost when the tutorial gives the old one back.
  if (!manager || TutorialManager::isShowingTutorial) return;
  if (manager->gameState != TamrixGameManager::GameState::gameover) {
    if (CAdMobManager* ads = CAdMobManager::s_oAdMobManager.get()) ads->showInterstitial();
    logLine(kRestartLogLine);
  } else {
    manager->OnLeaveResult();
  }
  // Drops the resume mark, stops a running game-over sequence and starts a fresh game.
  manager->OnRestart();
}

}  // namespace tamrix
