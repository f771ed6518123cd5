/*
 * Opens and closes the game's screens on request, and pauses a running game when the program loses
 * focus. Some screens are switched through their scene object, while others have their own opening
 * and closing steps, which are called instead. A screen the scene does not have is skipped. No
 * method here closes one screen as it opens another, so callers must pair the two.
 */
#include "screens/gui_manager.h"

#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "screens/game_over_gui.h"
#include "screens/game_over_pop_up.h"
#include "screens/in_game_gui.h"
#include "screens/main_menu_gui.h"
#include "screens/one_more_chance_gui.h"
#include "screens/pause_gui.h"
#include "services/ad_mob_manager.h"
#include "shop/shop_handler.h"
#include "tutorial/tutorial_gui.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

template <class T>
void setScreenActive(const Ref<T>& screen, bool active) {
  if (screen) screen->sceneObject().setActive(active);
}

}  // namespace

// The player went to another program: a game must not run on unwatched. Going to the
// background (minimised) is the application's pause instead, which leaves the screens alone.
void GUIManager::onApplicationFocus(bool focused) {
  // Regaining focus does nothing, so the game stays paused until the player resumes it. A pause
  // screen already up is not activated twice.
  if (focused || !pauseGUI || pauseGUI->sceneObject().activeSelf()) return;
  const TamrixGameManager* manager = TamrixGameManager::instance.get();
  if (!manager || manager->gameState != TamrixGameManager::GameState::game) return;
  if (TutorialManager::isShowingTutorial) return;
  ShowPauseGUI();
}

void GUIManager::ShowMainMenuGUI() {
  if (mainMenuGUI) mainMenuGUI->Show();
}

void GUIManager::HideMainMenuGUI() {
  if (mainMenuGUI) mainMenuGUI->Hide();
}

void GUIManager::ShowInGameGUI() {
  setScreenActive(inGameGUI, true);
  // The ad manager decides whether the banner really shows.
  if (CAdMobManager* ads = CAdMobManager::s_oAdMobManager.get()) ads->showBanner();
}

void GUIManager::ShowPauseGUI() {
  if (pauseGUI) pauseGUI->Activate();
}

void GUIManager::ShowTutorialGUI() {
  if (tutorialGUI) tutorialGUI->Activate();
}

void GUIManager::HideTutorialGUI() {
  if (tutorialGUI) tutorialGUI->Deactivate();
}

void GUIManager::ShowShopGUI() {
  if (ShopHandler* shop = ShopHandler::instance.get()) shop->Activate();
}

// Switches the object directly instead of calling the popup's own Show(), which is a task that
// also waits a frame. The result is announced by the popup's onEnable().
void GUIManager::ShowGameOverPopUp() { setScreenActive(gameOverPopUp, true); }

void GUIManager::HideGameOverPopUp() { setScreenActive(gameOverPopUp, false); }

void GUIManager::ShowGameOverGUI() { setScreenActive(gameOverGUI, true); }

void GUIManager::HideGameOverGUI() { setScreenActive(gameOverGUI, false); }

void GUIManager::ShowOneMoreChanceGUI() { setScreenActive(oneMoreChanceGUI, true); }

void GUIManager::HideOneMoreChanceGUI() { setScreenActive(oneMoreChanceGUI, false); }

}  // namespace tamrix
