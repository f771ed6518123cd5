#include "screens/home_button.h"

#include "platform/engine/engine.h"
#include "platform/scenes/scene_manager.h"
#include "screens/gui_manager.h"

namespace tamrix {

void HomeButton::OnClick() {
  if (GUIManager* gui = GUIManager::instance.get()) {
    gui->ShowMainMenuGUI();
    gui->HideGameOverPopUp();
  }
  SceneManager& scenes = Engine::current().scenes();
  scenes.loadScene(scenes.activeSceneIndex());
}

}  // namespace tamrix
