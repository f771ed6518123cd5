#include "screens/gui_manager.h"

#include "platform/scene/scene_object.h"

// Screens that are built in other folders join here as they land; until then their
// operations have nothing to act on and do nothing.
#if __has_include("screens/main_menu_gui.h")
#include "screens/main_menu_gui.h"
#define TAMRIX_HAS_MAIN_MENU_GUI 1
#endif
#if __has_include("screens/in_game_gui.h")
#include "screens/in_game_gui.h"
#define TAMRIX_HAS_IN_GAME_GUI 1
#endif
#if __has_include("screens/pause_gui.h")
#include "screens/pause_gui.h"
#define TAMRIX_HAS_PAUSE_GUI 1
#endif
#if __has_include("screens/game_over_pop_up.h")
#include "screens/game_over_pop_up.h"
#define TAMRIX_HAS_GAME_OVER_POP_UP 1
#endif
#if __has_include("screens/game_over_gui.h")
#include "screens/game_over_gui.h"
#define TAMRIX_HAS_GAME_OVER_GUI 1
#endif
#if __has_include("screens/one_more_chance_gui.h")
#include "screens/one_more_chance_gui.h"
#define TAMRIX_HAS_ONE_MORE_CHANCE_GUI 1
#endif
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
[[maybe_unused]] void setScreenActive(const Ref<T>& screen, bool active) {
  if (screen) screen->sceneObject().setActive(active);
}

}  // namespace

void GUIManager::awake() { instance = this; }

void GUIManager::ShowMainMenuGUI() {
#ifdef TAMRIX_HAS_MAIN_MENU_GUI
  if (mainMenuGUI) mainMenuGUI->Show();
#endif
}

void GUIManager::HideMainMenuGUI() {
#ifdef TAMRIX_HAS_MAIN_MENU_GUI
  if (mainMenuGUI) mainMenuGUI->Hide();
#endif
}

void GUIManager::ShowInGameGUI() {
#ifdef TAMRIX_HAS_IN_GAME_GUI
  setScreenActive(inGameGUI, true);
#endif
#ifdef TAMRIX_HAS_AD_MANAGER
  if (CAdMobManager::s_oAdMobManager) CAdMobManager::s_oAdMobManager->showBanner();
#endif
}

void GUIManager::ShowPauseGUI() {
#ifdef TAMRIX_HAS_PAUSE_GUI
  if (pauseGUI) pauseGUI->Activate();
#endif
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
#ifdef TAMRIX_HAS_GAME_OVER_POP_UP
  setScreenActive(gameOverPopUp, true);
#endif
}

void GUIManager::HideGameOverPopUp() {
#ifdef TAMRIX_HAS_GAME_OVER_POP_UP
  setScreenActive(gameOverPopUp, false);
#endif
}

void GUIManager::ShowGameOverGUI() {
#ifdef TAMRIX_HAS_GAME_OVER_GUI
  setScreenActive(gameOverGUI, true);
#endif
}

void GUIManager::HideGameOverGUI() {
#ifdef TAMRIX_HAS_GAME_OVER_GUI
  setScreenActive(gameOverGUI, false);
#endif
}

void GUIManager::ShowOneMoreChanceGUI() {
#ifdef TAMRIX_HAS_ONE_MORE_CHANCE_GUI
  setScreenActive(oneMoreChanceGUI, true);
#endif
}

void GUIManager::HideOneMoreChanceGUI() {
#ifdef TAMRIX_HAS_ONE_MORE_CHANCE_GUI
  setScreenActive(oneMoreChanceGUI, false);
#endif
}

}  // namespace tamrix
