#pragma once
// GUIManager: the one place through which the game switches its screens on and off.
// Every operation acts at once and does not look at whether the screen is already shown.
// A reference that is not set (a screen missing from the scene) makes its operation do
// nothing.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class TutorialGUI;
class PauseGUI;
class ShopGUI;
class GameOverGUI;
class MainMenuGUI;
class OneMoreChanceGUI;
class InGameGUI;
class GameOverPopUp;

class GUIManager : public ComponentOf<GUIManager, SceneSingleton<GUIManager>> {
 public:
  // Set up with the scene; each points at the screen component on that screen's object.
  Ref<TutorialGUI> tutorialGUI;
  Ref<PauseGUI> pauseGUI;
  Ref<ShopGUI> shopGUI;
  Ref<GameOverGUI> gameOverGUI;
  Ref<MainMenuGUI> mainMenuGUI;
  Ref<OneMoreChanceGUI> oneMoreChanceGUI;
  Ref<InGameGUI> inGameGUI;
  Ref<GameOverPopUp> gameOverPopUp;

  // Losing the window's focus pauses a running game (not the menu, the tutorial, a game
  // already paused or over); the screens stay as they are otherwise.
  void onApplicationFocus(bool focused) override;

  void ShowMainMenuGUI();  // mainMenuGUI.Show(): state menu, menu active
  void HideMainMenuGUI();  // mainMenuGUI.Hide()
  void ShowInGameGUI();
  void ShowPauseGUI();  // pauseGUI.Activate(): records and zeroes the time scale
  void ShowTutorialGUI();
  void HideTutorialGUI();
  void ShowShopGUI();
  void ShowGameOverPopUp();
  void HideGameOverPopUp();
  void ShowGameOverGUI();
  void HideGameOverGUI();
  void ShowOneMoreChanceGUI();
  void HideOneMoreChanceGUI();
};

}  // namespace tamrix
