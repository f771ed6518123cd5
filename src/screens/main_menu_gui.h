#pragma once
// MainMenuGUI: the main menu with the best score, the games played, the coins with the
// price of the next skin to unlock, and the play, shop and settings buttons. Other objects
// reach it through MainMenuGUI::instance.
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class Text;

class MainMenuGUI : public ComponentOf<MainMenuGUI, SceneSingleton<MainMenuGUI>> {
 public:
  static constexpr const char* kPlayLabel = "Play";
  static constexpr const char* kContinueLabel = "Continue";
  static constexpr const char* kNextSkinCaption = "Next skin: ";

  Ref<Text> highscoreText;
  Ref<Text> gamesPlayedText;
  // The play button's label: "Continue" while a saved game waits, "Play" otherwise.
  Ref<Text> playButtonText;
  // The coins, and the price of the cheapest locked skin after its caption (empty once
  // every skin is unlocked, or with no shop).
  Ref<Text> coinsText;
  Ref<Text> nextSkinText;
  // The labels' captions as authored, read when the menu is created.
  std::string originalHighScoreText;
  std::string originalGamesPlayedText;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void remap(const CloneMap& map) override;

  // Starts a game and continues the saved one (or the fresh one just saved).
  void OnPlayButtonClick();
  // Hides the menu and opens the shop; with no shop in the scene the menu stays.
  void OnShopButtonClick();
  // Does nothing itself: the scene binds the settings window's open handler beside it.
  void OnSettingsButtonClick();

  void Show();  // state menu, then the menu becomes active
  void Hide();

 private:
  int shownFrames_ = 0;  // counted until the settings window is prepared
};

}  // namespace tamrix
