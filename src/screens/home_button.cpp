/*
 * Tells the game manager first, then switches the screens, then requests the reload, which happens
 * even when either singleton is absent.
 */
#include "screens/home_button.h"

#include "flow/tamrix_game_manager.h"
#include "platform/scene_loading/scenes.h"
#include "screens/gui_manager.h"

namespace tamrix {

void HomeButton::OnClick() {
  if (TamrixGameManager* manager = TamrixGameManager::instance.get()) manager->OnLeaveResult();
  if (GUIManager* gui = GUIManager::instance.get()) {
    gui->ShowMainMenuGUI();
    gui->HideGameOverPopUp();
  }
  Scenes::loadScene(Scenes::activeSceneIndex());
}

}  // namespace tamrix
