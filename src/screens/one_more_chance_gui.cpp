/*
 * Switches the screen's own object on and off; choosing game over also hands control to the game
 * manager.
 */
#include "screens/one_more_chance_gui.h"

#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

void OneMoreChanceGUI::Activate() { sceneObject().setActive(true); }

void OneMoreChanceGUI::Deactivate() { sceneObject().setActive(false); }

void OneMoreChanceGUI::OnOneMoreChanceButtonClick() { Deactivate(); }

void OneMoreChanceGUI::OnGameOverButtonClick() {
  TamrixGameManager* manager = TamrixGameManager::instance.get();
  if (!manager || manager->gameState == TamrixGameManager::GameState::gameover) return;
  Deactivate();
  // Set before the sequence starts, so code it runs already finds the chance used.
  manager->oneMoreChanceUsed = true;
  manager->StartGameOverSequence();
}

}  // namespace tamrix
