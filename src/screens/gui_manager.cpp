#include "screens/gui_manager.h"

#include "platform/scene/scene_object.h"
#include "screens/game_over_gui.h"
#include "screens/game_over_pop_up.h"
#include "screens/in_game_gui.h"
#include "screens/main_menu_gui.h"
#include "screens/one_more_chance_gui.h"
#include "screens/pause_gui.h"

// The tutorial screen, the shop and the ad manager join here as they land; until then
// their operations have nothing to act on and do nothing.
#if __has_include("tutorial/tutorial_gui.h")
#include "tutorial/tutorial_gui.h"
#define TAMRIX_HAS_TUTORIAL_GUI 1
#endif
#if __has_include("shop/shop_handler.h")
#include "shop/shop_handler.h"
#define TAMRIX_HAS_SHOP_HANDLER 1
#endif
#if __has_include("services/c_ad_mob_manager.h")
#include "services/c_ad_mob_manager.h"
#define TAMRIX_HAS_AD_MANAGER 1
#endif

namespace tamrix {
namespace {

template <class T>
void setScreenActive(const Ref<T>& screen, bool active) {
  if (screen) screen->sceneObject().setActive(active);
}

}  // namespace

void GUIManager::awake() { instance = this; }

void GUIManager::ShowMainMenuGUI() {
  if (mainMenuGUI) mainMenuGUI->Show();
}

void GUIManager::HideMainMenuGUI() {
  if (mainMenuGUI) mainMenuGUI->Hide();
}

void GUIManager::ShowInGameGUI() {
  setScreenActive(inGameGUI, true);
#ifdef TAMRIX_HAS_AD_MANAGER
  if (CAdMobManager::s_oAdMobManager) CAdMobManager::s_oAdMobManager->showBanner();
#endif
}

void GUIManager::ShowPauseGUI() {
  if (pauseGUI) pauseGUI->Activate();
}

void GUIManager::ShowTutorialGUI() {
#ifdef TAMRIX_HAS_TUTORIAL_GUI
  if (tutorialGUI) tutorialGUI->Activate();
#endif
}

void GUIManager::HideTutorialGUI() {
#ifdef TAMRIX_HAS_TUTORIAL_GUI
  if (tutorialGUI) tutorialGUI->Deactivate();
#endif
}

void GUIManager::ShowShopGUI() {
#ifdef TAMRIX_HAS_SHOP_HANDLER
  if (ShopHandler::instance) ShopHandler::instance->Activate();
#endif
}

void GUIManager::ShowGameOverPopUp() {
  setScreenActive(gameOverPopUp, true);
}

void GUIManager::HideGameOverPopUp() {
  setScreenActive(gameOverPopUp, false);
}

void GUIManager::ShowGameOverGUI() {
  setScreenActive(gameOverGUI, true);
}

void GUIManager::HideGameOverGUI() {
  setScreenActive(gameOverGUI, false);
}

void GUIManager::ShowOneMoreChanceGUI() {
  setScreenActive(oneMoreChanceGUI, true);
}

void GUIManager::HideOneMoreChanceGUI() {
  setScreenActive(oneMoreChanceGUI, false);
}

}  // namespace tamrix
